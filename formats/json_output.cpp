/*
 * Builds the computation's result as an ordered JSON tree and writes it as text. JsonText lays
 * down the basic document, then AddWorkshop, the stock plan and the inch units extend it in that
 * order, which fixes the order of the keys in the output. Both JsonText and JsonDocumentText end
 * in the recursive Write, so their documents share one layout and one number format.
 */
#include "json_output.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "shortest_number.h"

namespace formats {
namespace {

using Json = nlohmann::ordered_json;

// nlohmann writes floating-point numbers by its own shortest-digits routine, which is not
// always the shortest; std::to_chars is. So the tree is built with the library and written
// here, leaving all string escaping to the library. A container that holds only plain values
// (one bar, one piece) goes on one line, everything else is indented by two spaces.
void Write(const Json& value, std::string& out, int depth) {
    if (value.is_number_float()) {
        const double x = value.get<double>();
        // JSON has no notation for infinity or NaN, so such values become null.
        out += std::isfinite(x) ? ShortestText(x) : "null";
        return;
    }
    // Integers, strings, booleans, null and empty containers go through the library. With the
    // strict handler a string that is not valid UTF-8 throws instead of being altered.
    if (!value.is_structured() || value.empty()) {
        out += value.dump(-1, ' ', false, Json::error_handler_t::strict);
        return;
    }
    // An empty array or object inside also counts as structured, so its parent is spread over
    // several lines.
    const bool flat = std::none_of(value.begin(), value.end(), [](const Json& e) { return e.is_structured(); });
    const std::string indent(static_cast<std::size_t>(depth + 1) * 2, ' ');
    const std::string closingIndent(static_cast<std::size_t>(depth) * 2, ' ');
    out += value.is_object() ? "{" : "[";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        out += first ? "" : ",";
        // A flat container separates its values by ", " on one line; otherwise each value starts a
        // line indented two spaces per level, so the outermost members, written at depth 0, stand
        // at two spaces.
        out += flat ? (first ? "" : " ") : "\n" + indent;
        first = false;
        // Dumping the key as a JSON string gives it quotes and escapes.
        if (value.is_object()) out += Json(it.key()).dump() + ": ";
        Write(*it, out, depth + 1);
    }
    out += flat ? "" : "\n" + closingIndent;
    out += value.is_object() ? "}" : "]";
}

Json PlanJson(const job::StockPlan& plan) {
    Json bars = Json::array();
    for (const job::StockBar& bar : plan.bars) {
        Json pieces = Json::array();
        for (const job::Piece& piece : bar.pieces) pieces.push_back({{"bar", piece.bar}, {"cutLength", piece.length}});
        bars.push_back({{"pieces", pieces}, {"offcut", bar.offcut}});
    }
    return {{"stockLength", plan.stock.length},
            {"kerf", plan.stock.kerf},
            {"stockBars", bars},
            {"stockBarCount", plan.bars.size()},
            {"totalWaste", plan.totalWaste}};
}

Json Nullable(const std::optional<double>& value) { return value ? Json(*value) : Json(nullptr); }

// clearGap, topLine and rail after gapCount; mass and price after the total.
void AddWorkshop(const job::WorkshopFigures& workshop, Json& document) {
    // An ordered_json keeps keys in the order they were added, so to put keys in the middle the
    // document is copied key by key and the new ones are slipped in just before "bars".
    Json ordered;
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() == "bars") {
            ordered["clearGap"] = Nullable(workshop.data.clearGap);
            const calc::TopLine& top = workshop.data.topLine;
            ordered["topLine"] = {{"length", Nullable(top.length)}, {"radius", Nullable(top.radius)}, {"angle", Nullable(top.angle)}};
            if (const auto& rail = workshop.rail) {
                ordered["rail"] = {{"height", rail->height},
                                   {"insideRadius", Nullable(rail->insideRadius)},
                                   {"centreRadius", Nullable(rail->centreRadius)},
                                   {"outsideRadius", Nullable(rail->outsideRadius)},
                                   {"centreLength", rail->centreLength}};
            }
        }
        ordered[it.key()] = *it;
    }
    // Added at the end, which is right behind "total" only as long as JsonText calls this before
    // it adds "stockPlan".
    if (workshop.mass) ordered["mass"] = *workshop.mass;
    if (workshop.price) ordered["price"] = *workshop.price;
    document = std::move(ordered);
}

}  // namespace

std::string JsonText(const calc::ComputeState& state, calc::Shape shape, std::int32_t gapCount,
                     const job::StockPlan* plan, const job::WorkshopFigures* workshop, const Presentation& presentation) {
    const calc::GateParameters& p = state.computedParameters;
    Json bars = Json::array();
    for (std::size_t i = 0; i < state.result.rows.size(); ++i) {
        const calc::BarRow& row = state.result.rows[i];
        bars.push_back({{"number", row.number}, {"length", row.length}, {"centreDistance", row.centreDistance}});
        // A bar beyond the end of cutAngles gets no "cutAngle" key at all, while one whose angle
        // is undefined gets null.
        if (workshop && i < workshop->data.cutAngles.size()) bars.back()["cutAngle"] = Nullable(workshop->data.cutAngles[i]);
    }
    // The order of the keys here is the order in the output; AddWorkshop relies on "bars" being
    // among them.
    Json document = {{"shape", calc::ShapeKeyword(shape)},
                     {"shapeName", state.shapeName},
                     {"parameters",
                      {{"width", p.gateWidth},
                       {"endHeight", p.endHeight},
                       {"rise", p.rise},
                       {"thickness", p.barThickness},
                       {"allowance", p.allowance}}},
                     {"gapCount", gapCount},
                     {"bars", bars},
                     {"total", state.computedTotal}};
    // Must come before the stock plan, so that the panel's own mass and price stand ahead of it.
    if (workshop) AddWorkshop(*workshop, document);
    if (plan != nullptr) {
        document["stockPlan"] = PlanJson(*plan);
        if (workshop && workshop->stockMass) document["stockPlan"]["mass"] = *workshop->stockMass;
        if (workshop && workshop->stockPrice) document["stockPlan"]["price"] = *workshop->stockPrice;
    }
    if (presentation.InInches()) {
        // How a person was shown the lengths; the numbers above stay millimetres.
        Json units = {{"length", "in"}, {"fraction", presentation.inches.denominator}, {"feet", presentation.inches.feet}};
        // "units" can lead the document only in a new object, into which the finished one is then
        // copied in its order.
        Json first = {{"units", units}};
        for (auto it = document.begin(); it != document.end(); ++it) first[it.key()] = *it;
        document = std::move(first);
    }
    std::string out;
    Write(document, out, 0);
    return out + "\n";
}

}  // namespace formats

namespace formats {

// For documents built elsewhere; Write starts at depth 0 here too, so they are laid out like
// JsonText's.
std::string JsonDocumentText(const nlohmann::ordered_json& document) {
    std::string out;
    Write(document, out, 0);
    return out + "\n";
}

}  // namespace formats
