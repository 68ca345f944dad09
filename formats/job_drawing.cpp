/*
 * Stacks the drawings of the panels, then of the gates, into one page. Each is made as its own svg
 * element, its size is read back from its text, and its root tag is rewritten so that it nests at
 * a given height. The running y carries the page height used so far and width the widest drawing;
 * both are complete only after the two loops, so the page header is put together last.
 */
#include "job_drawing.h"

#include <algorithm>

#include "number_text.h"
#include "shortest_number.h"
#include "gate_drawing.h"
#include "xml_text.h"
#include "svg_drawing.h"

namespace formats {
namespace {

// The height of the line with a panel's name, mm.
constexpr double kCaptionHeight = 120;

// The value of attribute="...unit" in the drawing's root element.
double Attribute(const std::string& svg, const std::string& name) {
    // The 3 covers the space, the equals sign and the opening quote. The first match counts, so
    // the root element has to come first; 1200mm is cut at the m and read as 1200.
    const std::size_t start = svg.find(" " + name + "=\"") + name.size() + 3;
    const std::size_t end = svg.find_first_of("m\"", start);
    return calc::EvaluateFieldText(svg.substr(start, end - start)).store.value_or(0);
}

// The line above a panel or gate: its name and how many are made.
std::string Caption(const std::string& name, std::int32_t quantity, const DrawingLabels& labels) {
    return XmlEscaped(labels.words().Fill(catalogue::Message::DrawingCaption, {name, calc::IntegerText(quantity)}));
}

}  // namespace

std::string JobSvgDrawing(const job::Job& job, const job::JobResult& result, const DrawingLabels& labels) {
    std::string body;
    double width = 0, y = 0;
    for (std::size_t p = 0; p < job.panels.size(); ++p) {
        const job::JobPanel& panel = job.panels[p];
        std::string svg = SvgDrawing(result.panels[p].state, panel.shape, labels);
        svg.erase(0, svg.find("<svg "));  // no XML declaration inside the document
        const double panelWidth = Attribute(svg, "width"), panelHeight = Attribute(svg, "height");
        // The panel's drawing keeps its own coordinates, placed in millimetres of the page.
        const std::size_t sizeStart = svg.find(" width=\"");
        const std::size_t sizeEnd = svg.find(" viewBox=\"");
        // The nested size loses its mm: inside the page a plain number is a page unit, which the
        // viewBox makes one millimetre.
        svg.replace(sizeStart, sizeEnd - sizeStart,
                    " x=\"0\" y=\"" + ShortestText(y + kCaptionHeight) + "\" width=\"" + ShortestText(panelWidth) +
                        "\" height=\"" + ShortestText(panelHeight) + "\"");
        body += "<text x=\"20\" y=\"" + ShortestText(y + kCaptionHeight * 0.7) + "\" font-size=\"" +
                ShortestText(kCaptionHeight * 0.6) + "\">" + Caption(panel.name, panel.quantity, labels) + "</text>\n" + svg;
        width = std::max(width, panelWidth);
        // With a first drawing 900 high, the next caption line begins at 1020 and its drawing at
        // 1140.
        y += kCaptionHeight + panelHeight;
    }
    for (std::size_t g = 0; g < job.gates.size(); ++g) {
        const job::JobGate& gate = job.gates[g];
        std::string svg = GateSvg(gate, result.gates[g], labels);
        const double gateWidth = Attribute(svg, "width"), gateHeight = Attribute(svg, "height");
        // Overwrites the four characters of the opening tag name, so the gate's text must begin
        // with it.
        svg.replace(0, 4, "<svg x=\"0\" y=\"" + ShortestText(y + kCaptionHeight) + "\"");
        const std::size_t sizeStart = svg.find(" width=\"");
        const std::size_t sizeEnd = svg.find(" viewBox=\"");
        svg.replace(sizeStart, sizeEnd - sizeStart, " width=\"" + ShortestText(gateWidth) + "\" height=\"" + ShortestText(gateHeight) + "\"");
        body += "<text x=\"20\" y=\"" + ShortestText(y + kCaptionHeight * 0.7) + "\" font-size=\"" +
                ShortestText(kCaptionHeight * 0.6) + "\">" + Caption(gate.name, gate.quantity, labels) + "</text>\n" + svg;
        width = std::max(width, gateWidth);
        y += kCaptionHeight + gateHeight;
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
           ShortestText(width) + "mm\" height=\"" + ShortestText(y) + "mm\" viewBox=\"0 0 " + ShortestText(width) + " " +
           ShortestText(y) + "\" font-family=\"Liberation Sans, Arial, Helvetica, sans-serif\">\n<rect width=\"" +
           ShortestText(width) + "\" height=\"" + ShortestText(y) + "\" fill=\"#fff\"/>\n" + body + "</svg>\n";
}

}  // namespace formats
