#include "svg_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "extended_sine.h"
#include "float_env.h"
#include "number_text.h"
#include "presentation.h"
#include "shortest_number.h"
#include "xml_text.h"
#include "workshop.h"

namespace formats {
namespace {

// Drawing proportions, as fractions of the font size of the dimension texts.
constexpr double kExtentPerFontSize = 45;  // the gate's larger extent over the font size
constexpr double kDimensionOffset = 2.0;   // dimension line distance from the bars
constexpr double kExtensionGap = 0.25;     // gap between an object and its extension line
constexpr double kExtensionOvershoot = 0.4;
constexpr double kArrowLength = 0.5;
constexpr double kArrowHalfWidth = 0.15;
constexpr double kTextGap = 0.35;       // between a line and the text beside it
constexpr double kCapHeight = 0.75;     // digit height of the font
constexpr double kCharWidth = 0.6;      // a generous mean advance of a character
constexpr const char* kFont = "Liberation Sans, Arial, Helvetica, sans-serif";

struct Box {
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    void Add(double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

// Writes SVG elements in the gate's coordinates (x to the right, y up, mm) and keeps the box
// of everything drawn. SVG's y runs down, so every y is negated on output.
class Canvas {
public:
    explicit Canvas(double fontSize) : font_(fontSize), stroke_(fontSize / 30) {}

    void Bar(std::int32_t number, double left, double bottom, double width, double height) {
        body_ += "<rect class=\"bar\" id=\"bar-" + std::to_string(number) + "\" x=\"" + N(left) + "\" y=\"" +
                 N(-(bottom + height)) + "\" width=\"" + N(width) + "\" height=\"" + N(height) +
                 "\" fill=\"#9aa7b4\" stroke=\"#26313b\" stroke-width=\"" + N(stroke_ / 2) + "\"/>\n";
        box_.Add(left, bottom);
        box_.Add(left + width, bottom + height);
    }

    void Line(double x1, double y1, double x2, double y2, bool dashed = false) {
        body_ += "<line x1=\"" + N(x1) + "\" y1=\"" + N(-y1) + "\" x2=\"" + N(x2) + "\" y2=\"" + N(-y2) +
                 "\" stroke=\"#000\" stroke-width=\"" + N(stroke_) + "\"" +
                 (dashed ? " stroke-dasharray=\"" + N(font_ / 4) + " " + N(font_ / 6) + "\"" : std::string()) + "/>\n";
        box_.Add(x1, y1);
        box_.Add(x2, y2);
    }

    // A thin open line through the points, for the outline the bar tops follow.
    void Outline(const std::vector<std::pair<double, double>>& points) {
        body_ += "<polyline class=\"top-line\" points=\"";
        for (std::size_t i = 0; i < points.size(); ++i) {
            body_ += (i > 0 ? " " : "") + N(points[i].first) + "," + N(-points[i].second);
            box_.Add(points[i].first, points[i].second);
        }
        body_ += "\" fill=\"none\" stroke=\"#b8b8b8\" stroke-width=\"" + N(stroke_) + "\"/>\n";
    }

    // A thin circular arc from (x1, y) to (x2, y) through (x1 + x2) / 2, top: the circular
    // arcs' top line, drawn as the circle it is (an SVG elliptical arc with equal radii).
    void CircleOutline(double x1, double x2, double y, double radius, double top) {
        const bool bulgesUp = top > y;
        body_ += "<path class=\"top-line\" d=\"M " + N(x1) + "," + N(-y) + " A " + N(radius) + "," + N(radius) +
                 " 0 0," + (bulgesUp ? "1 " : "0 ") + N(x2) + "," + N(-y) + "\" fill=\"none\" stroke=\"#b8b8b8\" stroke-width=\"" +
                 N(stroke_) + "\"/>\n";
        box_.Add(x1, y);
        box_.Add(x2, y);
        box_.Add((x1 + x2) / 2, top);
    }

    // A filled arrowhead with its tip at (x, y), pointing along (dx, dy) (a unit vector).
    void Arrow(double x, double y, double dx, double dy) {
        const double length = kArrowLength * font_, half = kArrowHalfWidth * font_;
        const double bx = x - dx * length, by = y - dy * length;
        body_ += "<polygon points=\"" + N(x) + "," + N(-y) + " " + N(bx - dy * half) + "," + N(-(by + dx * half)) + " " +
                 N(bx + dy * half) + "," + N(-(by - dx * half)) + "\" fill=\"#000\"/>\n";
        box_.Add(x, y);
    }

    // A dimension line between two points with arrowheads at both ends (none when too short).
    void Dimension(double x1, double y1, double x2, double y2) {
        Line(x1, y1, x2, y2);
        const double length = std::hypot(x2 - x1, y2 - y1);
        if (!(length > 2 * kArrowLength * font_)) return;
        const double dx = (x2 - x1) / length, dy = (y2 - y1) / length;
        Arrow(x2, y2, dx, dy);
        Arrow(x1, y1, -dx, -dy);
    }

    // Horizontal text centred on x with its baseline at y.
    void Text(double x, double y, std::string_view text, double size, const char* cssClass) {
        body_ += "<text class=\"" + std::string(cssClass) + "\" x=\"" + N(x) + "\" y=\"" + N(-y) + "\" font-size=\"" +
                 N(size) + "\" text-anchor=\"middle\">" + XmlEscaped(text) + "</text>\n";
        const double halfWidth = Width(text, size) / 2;
        box_.Add(x - halfWidth, y - 0.25 * size);
        box_.Add(x + halfWidth, y + kCapHeight * size);
    }

    // Text running upwards, centred on y, its baseline the vertical x (the letters stand to
    // the left of it).
    void UpwardText(double x, double y, std::string_view text, double size) {
        body_ += "<text class=\"dimension\" x=\"" + N(x) + "\" y=\"" + N(-y) + "\" font-size=\"" + N(size) +
                 "\" text-anchor=\"middle\" transform=\"rotate(-90 " + N(x) + " " + N(-y) + ")\">" + XmlEscaped(text) +
                 "</text>\n";
        const double halfWidth = Width(text, size) / 2;
        box_.Add(x - kCapHeight * size, y - halfWidth);
        box_.Add(x + 0.25 * size, y + halfWidth);
    }

    std::string Document(std::string_view title) const {
        const double margin = font_;
        const double left = box_.minX - margin, top = -(box_.maxY + margin);
        const double width = box_.maxX - box_.minX + 2 * margin, height = box_.maxY - box_.minY + 2 * margin;
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
               N(width) + "mm\" height=\"" + N(height) + "mm\" viewBox=\"" + N(left) + " " + N(top) + " " + N(width) +
               " " + N(height) + "\" font-family=\"" + kFont + "\">\n<title>" + XmlEscaped(title) + "</title>\n" +
               "<rect x=\"" + N(left) + "\" y=\"" + N(top) + "\" width=\"" + N(width) + "\" height=\"" + N(height) +
               "\" fill=\"#fff\"/>\n" + body_ + "</svg>\n";
    }

private:
    static std::string N(double x) { return ShortestText(x); }
    static double Width(std::string_view text, double size) {
        return static_cast<double>(calc::CharacterCount(text)) * kCharWidth * size;
    }

    double font_;
    double stroke_;
    Box box_;
    std::string body_;
};


// sin(pi u) by calc's sine, so that the drawing has the same bytes on every processor: the C
// libraries' sines differ in the last bit (glibc's and Emscripten's do).
double SineOfHalfTurns(double u) {
    return calc::HoldAsDouble(calc::ExtendedSine(calc::Widen(std::numbers::pi * u)));
}

// The line the bar tops follow, from the first bar's centre line to the last one's: half a
// sine wave or two straight lines. Only for the eye; the bars carry the computed lengths.
std::vector<std::pair<double, double>> TopLine(calc::Shape shape, const calc::GateParameters& p) {
    const double start = p.barThickness / 2, span = p.gateWidth - p.barThickness;
    const double drop = calc::DirectionOf(shape) * p.rise;
    if (calc::InfoOf(shape).routine != calc::BarRoutine::Arc) {  // a roof, or a flat circular arc
        return {{start, p.endHeight}, {start + span / 2, p.endHeight + drop}, {start + span, p.endHeight}};
    }
    constexpr int kSegments = 96;
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i <= kSegments; ++i) {
        const double u = static_cast<double>(i) / kSegments;
        points.emplace_back(start + u * span, p.endHeight + drop * SineOfHalfTurns(u));
    }
    return points;
}

// The drawing's title: the shape's name, in the window's words unless a language is asked for.
std::string Title(const calc::ComputeState& state, calc::Shape shape, const DrawingLabels& labels) {
    if (!labels.language) return state.shapeName;
    Presentation presentation;
    presentation.language = *labels.language;
    return presentation.ShapeName(shape);
}

}  // namespace

std::string SvgDrawing(const calc::ComputeState& state, calc::Shape shape, const DrawingLabels& labels) {
    const calc::GateParameters& p = state.computedParameters;
    const std::vector<calc::BarRow>& rows = state.result.rows;
    const double halfThickness = std::fabs(p.barThickness) / 2;
    const double centreTop = p.endHeight + calc::DirectionOf(shape) * p.rise;  // height of the top line at the centre

    // The extent of the gate decides the size of the texts.
    Box gate;
    gate.Add(0, 0);
    gate.Add(p.gateWidth, p.endHeight);
    gate.Add(p.gateWidth / 2, centreTop);
    for (const calc::BarRow& row : rows) {
        gate.Add(row.centreDistance - halfThickness, row.length);
        gate.Add(row.centreDistance + halfThickness, 0);
    }
    double extent = std::max(gate.maxX - gate.minX, gate.maxY - gate.minY);
    if (!(extent > 0) || !std::isfinite(extent)) extent = 1;
    const double font = extent / kExtentPerFontSize;

    // Bar numbers shrink to fit between neighbouring bars.
    double numberFont = font;
    if (rows.size() > 1) {
        const double spacing = std::fabs(rows[1].centreDistance - rows[0].centreDistance);
        numberFont = std::clamp(0.8 * spacing, font / 3, font);
    }

    Canvas canvas(font);
    if (!rows.empty()) {
        const std::optional<double> radius =
            calc::RoutineOf(shape) == calc::BarRoutine::Circle
                ? calc::ComputeWorkshop(shape, p, static_cast<std::int32_t>(rows.size()) - 1).topLine.radius
                : std::nullopt;
        if (radius) {
            canvas.CircleOutline(p.barThickness / 2, p.gateWidth - p.barThickness / 2, p.endHeight, *radius, centreTop);
        } else {
            canvas.Outline(TopLine(shape, p));
        }
    }
    for (const calc::BarRow& row : rows) {
        const double bottom = std::min(0.0, row.length);
        canvas.Bar(row.number, row.centreDistance - halfThickness, bottom, 2 * halfThickness, std::fabs(row.length));
        canvas.Text(row.centreDistance, std::max(0.0, row.length) + kTextGap * numberFont, calc::IntegerText(row.number),
                    numberFont, "bar-number");
    }
    if (rows.empty()) return canvas.Document(Title(state, shape, labels));

    const calc::BarRow& first = rows.front();
    const calc::BarRow& last = rows.back();
    const double overshoot = kExtensionOvershoot * font, gap = kExtensionGap * font;

    // A: below the bars, between the outer edges of the end bars.
    const double yA = gate.minY - kDimensionOffset * font;
    canvas.Line(0, std::min(0.0, first.length) - gap, 0, yA - overshoot);
    canvas.Line(p.gateWidth, std::min(0.0, last.length) - gap, p.gateWidth, yA - overshoot);
    canvas.Dimension(0, yA, p.gateWidth, yA);
    canvas.Text(p.gateWidth / 2, yA - kTextGap * font - kCapHeight * font, "A = " + labels.Given(p.gateWidth),
                font, "dimension");

    // B: at the left, the height of the first bar.
    const double firstLeft = first.centreDistance - halfThickness;
    const double xB = std::min(gate.minX, 0.0) - kDimensionOffset * font;
    canvas.Line(firstLeft - gap, 0, xB - overshoot, 0);
    canvas.Line(firstLeft - gap, p.endHeight, xB - overshoot, p.endHeight);
    canvas.Dimension(xB, 0, xB, p.endHeight);
    canvas.UpwardText(xB - kTextGap * font, p.endHeight / 2, "B = " + labels.Given(p.endHeight), font);

    // C: at the right, from the end bar's top to the top line's height at the centre.
    const double lastRight = last.centreDistance + halfThickness;
    const double xC = std::max(gate.maxX, p.gateWidth) + kDimensionOffset * font;
    canvas.Line(lastRight + gap, p.endHeight, xC + overshoot, p.endHeight);
    canvas.Line(p.gateWidth / 2, centreTop, xC + overshoot, centreTop, true);
    canvas.Dimension(xC, p.endHeight, xC, centreTop);
    canvas.UpwardText(xC + kTextGap * font + kCapHeight * font, (p.endHeight + centreTop) / 2,
                      "C = " + labels.Given(p.rise), font);

    return canvas.Document(Title(state, shape, labels));
}

}  // namespace formats
