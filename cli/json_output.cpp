/*
 * Turns one computed gate table, and its cutting plan when there is one, into an indented JSON
 * text ending in a newline. JsonText builds the whole tree first, with PlanJson's part inside it,
 * and Write then walks it recursively, appending to one string. The tree is of the ordered kind,
 * so keys appear in the order in which they are inserted here.
 */
#include "json_output.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "options.h"
#include "shortest_number.h"

namespace cli {
namespace {

using Json = nlohmann::ordered_json;

// nlohmann writes floating-point numbers by its own shortest-digits routine, which is not
// always the shortest; std::to_chars is. So the tree is built with the library and written
// here, leaving all string escaping to the library.
void Write(const Json& value, std::string& out, int depth) {
    // Two spaces per level: at depth 0 the members get two spaces and the closing bracket none.
    const std::string indent(static_cast<std::size_t>(depth + 1) * 2, ' ');
    const std::string closingIndent(static_cast<std::size_t>(depth) * 2, ' ');
    if (value.is_number_float()) {
        const double x = value.get<double>();
        // JSON has no infinity or NaN, so such a value is written as null.
        out += std::isfinite(x) ? ShortestText(x) : "null";
    } else if (value.is_object() && !value.empty()) {
        out += "{\n";
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) out += ",\n";
            first = false;
            out += indent + Json(key).dump() + ": ";
            Write(member, out, depth + 1);
        }
        out += "\n" + closingIndent + "}";
    } else if (value.is_array() && !value.empty()) {
        out += "[\n";
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ",\n";
            first = false;
            out += indent;
            Write(element, out, depth + 1);
        }
        out += "\n" + closingIndent + "]";
    } else {
        // Strings, integers, booleans and null end up here, and so do empty objects and arrays,
        // which stay "{}" and "[]" on one line. With the strict handler a string that is not valid
        // UTF-8 throws instead of being altered.
        out += value.dump(-1, ' ', false, Json::error_handler_t::strict);
    }
}

Json PlanJson(const StockPlan& plan) {
    Json bars = Json::array();
    for (const StockBar& bar : plan.bars) {
        Json pieces = Json::array();
        for (const Piece& piece : bar.pieces) pieces.push_back({{"bar", piece.bar}, {"cutLength", piece.length}});
        bars.push_back({{"pieces", pieces}, {"offcut", bar.offcut}});
    }
    return {{"stockLength", plan.stock.length},
            {"kerf", plan.stock.kerf},
            {"stockBars", bars},
            {"stockBarCount", plan.bars.size()},
            {"totalWaste", plan.totalWaste}};
}

}  // namespace

std::string JsonText(const calc::ComputeState& state, calc::Shape shape, std::int32_t gapCount,
                     const StockPlan* plan) {
    const calc::GateParameters& p = state.computedParameters;
    Json bars = Json::array();
    for (const calc::BarRow& row : state.result.rows) {
        bars.push_back({{"number", row.number}, {"length", row.length}, {"centreDistance", row.centreDistance}});
    }
    Json document = {{"shape", ShapeOptionName(shape)},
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
    // Added last, so it follows "total"; without a plan the key is absent, not null.
    if (plan != nullptr) document["stockPlan"] = PlanJson(*plan);
    std::string out;
    Write(document, out, 0);
    return out + "\n";
}

}  // namespace cli
