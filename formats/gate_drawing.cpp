/*
 * Draws a computed gate as one SVG string, in millimetres, with posts, leaves and dimensions.
 * GateSvg first settles the extents, then builds a Canvas from the left and top edges, and every
 * shape passes through it to turn gate coordinates into page coordinates. Elements are appended
 * from back to front, because SVG paints later ones over earlier ones. DrawingLabels affects only
 * the label texts, never the geometry.
 */
#include "gate_drawing.h"

#include <algorithm>
#include <cmath>

#include "gate_top_line.h"
#include "number_text.h"
#include "shortest_number.h"
#include "xml_text.h"

namespace formats {
namespace {

constexpr double kPost = 100;      // the posts' width as drawn, mm
constexpr double kMargin = 250;    // around the gate, for the dimensions
constexpr double kFont = 50;       // dimension text height, mm
constexpr int kCurveSteps = 64;    // straight pieces of a drawn curve per leaf

// Rounds to hundredths, so 12.346 becomes 12.35. Adding 0.0 turns a negative zero, as from -0.001,
// into plain zero, so no "-0" is written.
std::string N(double x) { return ShortestText(std::round(x * 100) / 100 + 0.0); }

// Points in gate coordinates; the drawing's y runs down from the top, so y is flipped.
class Canvas {
public:
    Canvas(double left, double top) : left_(left), top_(top) {}

    // With left -350 and top 2350, the gate's origin lands at "350,2350".
    std::string Point(double x, double y) const { return N(x - left_) + "," + N(top_ - y); }

    // The class name goes into the markup unescaped, so it must be a plain name from the style
    // block in GateSvg.
    std::string Polygon(const std::vector<std::pair<double, double>>& points, const char* cls) const {
        std::string text = "<polygon class=\"" + std::string(cls) + "\" points=\"";
        for (std::size_t i = 0; i < points.size(); ++i) text += (i > 0 ? " " : "") + Point(points[i].first, points[i].second);
        return text + "\"/>\n";
    }

    std::string Box(double x0, double y0, double x1, double y1, const char* cls) const {
        return Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, cls);
    }

    std::string Line(double x0, double y0, double x1, double y1) const {
        return "<line class=\"dim\" x1=\"" + N(x0 - left_) + "\" y1=\"" + N(top_ - y0) + "\" x2=\"" + N(x1 - left_) + "\" y2=\"" +
               N(top_ - y1) + "\"/>\n";
    }

    std::string Text(double x, double y, const std::string& text, bool vertical = false) const {
        std::string element = "<text x=\"" + N(x - left_) + "\" y=\"" + N(top_ - y) + "\" font-size=\"" + N(kFont) +
                              "\" text-anchor=\"middle\"";
        // The text turns about its own anchor point, so it stays where it was placed and reads
        // upwards.
        if (vertical) element += " transform=\"rotate(-90 " + N(x - left_) + " " + N(top_ - y) + ")\"";
        return element + ">" + XmlEscaped(text) + "</text>\n";
    }

    // A dimension line between two points with its text beside it.
    std::string Dimension(double x0, double y0, double x1, double y1, const std::string& text) const {
        // Exact comparison works because callers pass the same expression for both x values of an
        // upright line. Its text then sits 20 mm to the left; otherwise it sits 15 mm above.
        const bool vertical = x0 == x1;
        return Line(x0, y0, x1, y1) +
               Text((x0 + x1) / 2 - (vertical ? kFont * 0.4 : 0), (y0 + y1) / 2 + (vertical ? 0 : kFont * 0.3), text, vertical);
    }

private:
    double left_, top_;
};

// Here xa is the x at which the top line's own coordinate starts, f the frame's face width and t
// the picket thickness.
std::string Leaf(const Canvas& canvas, const calc::GateTopLine& line, double xa, const calc::GateLeaf& leaf, double f,
                 double t) {
    std::string svg;
    for (const calc::GateStile& stile : leaf.stiles) {
        svg += canvas.Polygon({{stile.x, 0}, {stile.x + f, 0}, {stile.x + f, stile.rightEdge}, {stile.x, stile.leftEdge}}, "frame");
    }
    if (leaf.bottomRail) svg += canvas.Box(leaf.from + f, 0, leaf.to - f, f, "frame");
    for (const calc::GateMiddleRail& rail : leaf.middleRails) {
        svg += canvas.Box(leaf.from + f, rail.height - f / 2, leaf.to - f, rail.height + f / 2, "frame");
    }
    if (!leaf.topRail.empty()) {
        // the band between the top line and the underside, over the field
        std::vector<std::pair<double, double>> top, under;
        const double from = leaf.from + f - xa, to = leaf.to - f - xa;
        // Both ends are included, so 64 steps give 65 points on each edge.
        for (int i = 0; i <= kCurveSteps; ++i) {
            const double e = from + (to - from) * i / kCurveSteps;
            // The exact middle counts as left: with a span of 3000, 1500 is left and 1501 is not.
            const bool left = 2 * e <= line.Span();
            top.push_back({xa + e, line.Height(e)});
            under.push_back({xa + e, line.Below(e, f, left).height});
        }
        // The underside is added in reverse, so the outline runs out along the top and back
        // beneath it; in forward order the polygon would cross itself.
        top.insert(top.end(), under.rbegin(), under.rend());
        svg += canvas.Polygon(top, "frame");
    }
    for (const calc::GatePicket& picket : leaf.pickets) {
        // Half the height difference across the picket, from an angle in degrees. At 45 degrees
        // and t = 20 it is 10, so the right corner rises 10 and the left drops 10, while the
        // length holds at the centre.
        const double rise = picket.cutAngle ? std::tan(*picket.cutAngle * 3.14159265358979 / 180) * t / 2 : 0;
        const double top = f + picket.length;
        svg += canvas.Polygon({{picket.x - t / 2, f}, {picket.x + t / 2, f}, {picket.x + t / 2, top + rise}, {picket.x - t / 2, top - rise}},
                              "picket");
    }
    return svg;
}

}  // namespace

// Both arguments must describe the same gate, since input sizes and computed positions are mixed
// throughout.
std::string GateSvg(const job::JobGate& gate, const calc::WholeGate& computed, const DrawingLabels& labels) {
    const calc::GateInput& in = gate.input;
    const double xa = in.hingeGap;
    const calc::GateTopLine line(in.shape, computed.span, in.height, in.rise);
    const double crown = in.height + calc::DirectionOf(in.shape) * in.rise;
    const double highest = std::max(in.height, crown) + 100;
    // Falls below zero only when the crown does; posts and lower dimensions then move down with
    // it.
    const double lowest = std::min(0.0, crown);
    const double left = -kPost - kMargin, top = highest + kMargin;
    // An opening of 3000 gives a width of 3700: 350 for post and margin on each side. The viewBox
    // repeats these numbers, so one unit is one millimetre.
    const double width = in.opening + 2 * (kPost + kMargin), height = top - lowest + kMargin;
    const Canvas canvas(left, top);
    std::string svg = "<svg width=\"" + N(width) + "mm\" height=\"" + N(height) + "mm\" viewBox=\"0 0 " + N(width) + " " + N(height) +
                      "\">\n<style>.post{fill:#bbb;stroke:#000;stroke-width:2}.frame{fill:#555;stroke:#000;stroke-width:1}"
                      ".picket{fill:#888;stroke:#000;stroke-width:1}.dim{stroke:#000;stroke-width:2;stroke-dasharray:none}text{fill:#000}</style>\n";
    svg += canvas.Box(-kPost, lowest, 0, highest, "post");
    svg += canvas.Box(in.opening, lowest, in.opening + kPost, highest, "post");
    const double f = in.face, t = in.picketThickness;
    for (const calc::GateLeaf& leaf : computed.leaves) svg += Leaf(canvas, line, xa, leaf, f, t);
    svg += canvas.Dimension(0, lowest - 180, in.opening, lowest - 180, "O = " + labels.Given(in.opening));
    for (const calc::GateLeaf& leaf : computed.leaves) {
        svg += canvas.Dimension(leaf.from, lowest - 90, leaf.to, lowest - 90, "W = " + labels.Computed(computed.leafWidth));
    }
    svg += canvas.Dimension(-kPost - 60, 0, -kPost - 60, in.height, "H = " + labels.Given(in.height));
    const double centre = xa + computed.span / 2;
    if (in.rise != 0) {
        // C from the height H at the ends to the crown, its text above the gate
        svg += canvas.Line(xa, in.height, xa + computed.span, in.height) + canvas.Line(centre, in.height, centre, crown);
        svg += canvas.Text(centre, std::max(in.height, crown) + 40, "C = " + labels.Given(in.rise));
    }
    // Needs at least one leaf; only the first one's gap is labelled.
    const calc::GateLeaf& first = computed.leaves.front();
    if (!first.pickets.empty()) {
        // The gap ends at the first picket's left edge, half a thickness before its centre, and is
        // drawn backwards from there.
        const double gapEnd = first.pickets.front().x - t / 2;
        svg += canvas.Line(gapEnd - first.clearGap, f + 250, gapEnd, f + 250);
        svg += canvas.Text(gapEnd + kFont * 2, f + 250 + kFont, labels.words().Fill(catalogue::Message::DrawingClearGap, {labels.Computed(first.clearGap)}));
    }
    return svg + "</svg>\n";
}

}  // namespace formats
