// The compute command on any five field texts, gap text, shape flags and separator, over up to
// four runs that share their state. A run either fails naming exactly the fields whose text
// is not a finite number (and then shows no table, total or print button), or writes a header
// and N + 1 well-formed rows per checked shape and the total, or raises an overflow as
// FloatingPointError, leaving only what was done before it.
//
// Input: records of 7 lines. Line 1 holds flags: a, i, r, v check the arc, inverted arc, roof
// and inverted roof; "," or "u" choose the comma or a two-byte separator. Lines 2 to 6 are the
// texts of Edit1, Edit2, Edit3, Edit5, Edit4 (read order); line 7 is the spin field's text.
// With "n" among the flags its value goes to the command unclamped (between -100 and 100).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bar_table.h"
#include "compute_command.h"
#include "float_env.h"
#include "number_text.h"
#include "oracle.h"
#include "report_lines.h"
#include "spin_rule.h"

namespace {

struct Run {
    calc::FieldTexts fields;
    calc::ShapeFlags shapes{false, false, false, false, false, false};
    std::string separator = ".";
    std::string gapText;
    bool rawGapCount = false;  // hand the spin text's value to the command unclamped
};

std::vector<Run> Decode(std::string_view input) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (lines.size() < 28) {
        const std::size_t nl = input.find('\n', start);
        lines.emplace_back(input.substr(start, nl == input.npos ? input.npos : nl - start));
        if (nl == input.npos) break;
        start = nl + 1;
    }
    std::vector<Run> runs;
    for (std::size_t r = 0; r < lines.size(); r += 7) {
        auto line = [&](std::size_t k) { return r + k < lines.size() ? lines[r + k] : std::string(); };
        Run run;
        for (char c : line(0)) {
            if (c == 'a') run.shapes.arc = true;
            if (c == 'i') run.shapes.invertedArc = true;
            if (c == 'r') run.shapes.roof = true;
            if (c == 'v') run.shapes.invertedRoof = true;
            if (c == ',') run.separator = ",";
            if (c == 'u') run.separator = "\xD9\xAB";
            if (c == 'n') run.rawGapCount = true;
        }
        run.fields = {line(1), line(2), line(3), line(4), line(5)};
        run.gapText = line(6);
        runs.push_back(run);
    }
    return runs;
}

double& ParameterOf(calc::GateParameters& p, calc::Field f) {
    switch (f) {
        case calc::Field::Width: return p.gateWidth;
        case calc::Field::EndHeight: return p.endHeight;
        case calc::Field::Rise: return p.rise;
        case calc::Field::Thickness: return p.barThickness;
        case calc::Field::Allowance: return p.allowance;
    }
    __builtin_unreachable();
}

bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameParameters(calc::GateParameters a, calc::GateParameters b) {
    for (calc::Field f : calc::kFieldReadOrder)
        if (!Same(ParameterOf(a, f), ParameterOf(b, f))) return false;
    return true;
}

// What a field text must give, worked out apart from EvaluateFieldText.
struct FieldExpectation {
    bool parses = false;
    bool stores = false;
    double value = 0;
};

FieldExpectation Expect(const std::string& text) {
    FieldExpectation e;
    const bool syntax = oracle::ScanNumber(text).errorCode == 0;
    try {
        const long double v = ToLongDouble(calc::ParseNumber(text).value);
        const double held = static_cast<double>(v);
        e.stores = std::isfinite(held);
        e.value = held;
    } catch (const calc::FloatingPointError&) {
        e.stores = false;
    }
    e.parses = syntax && e.stores;
    return e;
}

std::string Describe(const Run& run, std::int32_t n) {
    std::string d = "fields";
    for (calc::Field f : calc::kFieldReadOrder) d += " " + oracle::Quote(run.fields.Of(f));
    d += " gap " + oracle::Quote(run.gapText) + " (N=" + std::to_string(n) + ") shapes ";
    for (calc::Shape s : calc::kShapeTestOrder) d += run.shapes.IsChecked(s) ? "1" : "0";
    return d + " sep " + oracle::Quote(run.separator);
}

// One table as the bar routines must write it: the header, then rows 1 to N + 1.
void CheckTable(const std::vector<std::string>& lines, const std::vector<calc::BarRow>& rows, std::size_t lineAt,
                std::size_t rowAt, std::size_t rowCount, const calc::GateParameters& p, calc::Shape shape,
                const std::string& sep, const std::string& where) {
    FUZZ_CHECK(lines[lineAt] == calc::HeaderLine(), where);
    for (std::size_t i = 0; i < rowCount; ++i) {
        const calc::BarRow& row = rows[rowAt + i];
        const std::int32_t number = static_cast<std::int32_t>(i + 1);
        FUZZ_CHECK(row.number == number, where + " row " + std::to_string(i));
        const std::string expected = "   " + std::to_string(number) + "." + std::string(number <= 9 ? 10 : 8, ' ') +
                                     calc::FormatField(row.length, sep) + std::string(13, ' ') +
                                     calc::FormatField(row.centreDistance, sep);
        FUZZ_CHECK(lines[lineAt + 1 + i] == expected,
                   where + " row " + std::to_string(i) + ": " + oracle::Quote(lines[lineAt + 1 + i]));
    }
    if (rowCount == 0) return;
    // Bar 1 stands at the edge: its centre is t / 2 and, on a rising first bar, its length is B.
    const calc::BarRow& first = rows[rowAt];
    const double halfT = static_cast<double>(static_cast<long double>(p.barThickness) / 2);
    FUZZ_CHECK(Same(first.centreDistance, halfT) || (first.centreDistance == 0 && halfT == 0), where);
    const bool arc = shape == calc::Shape::Arc || shape == calc::Shape::InvertedArc;
    if (arc || p.gateWidth >= p.barThickness) FUZZ_CHECK(first.length == p.endHeight, where + " first length");
}

void CheckRun(const Run& run, calc::ComputeState& state) {
    const calc::ComputeState before = state;
    // The window always hands a clamped count; unclamped ones reach the routines' own edge
    // cases (N = 0: one bar; N below 0: only the header and a total of 0), kept short here.
    const std::int32_t n = run.rawGapCount ? std::clamp(calc::SpinValue(run.gapText, 0), -100, 100)
                                           : calc::GapCountOf(run.gapText);
    const std::string where = Describe(run, n);

    std::vector<calc::Field> expectedFailed;
    calc::GateParameters expectedParams = before.parameters;
    std::string expectedMessage(calc::kFailureMessageStart);
    for (calc::Field f : calc::kFieldReadOrder) {
        const std::string& text = run.fields.Of(f);
        const FieldExpectation e = Expect(text);
        const calc::FieldValue fv = calc::EvaluateFieldText(text);
        FUZZ_CHECK(fv.parses == e.parses, where + " field " + oracle::Quote(text));
        FUZZ_CHECK(fv.store.has_value() == e.stores, where + " field " + oracle::Quote(text));
        if (e.stores) {
            FUZZ_CHECK(Same(*fv.store, e.value), where + " field " + oracle::Quote(text));
            ParameterOf(expectedParams, f) = e.value;
        }
        if (!e.parses) {
            expectedFailed.push_back(f);
            expectedMessage += calc::FieldWord(f);
        }
    }

    std::vector<calc::Shape> checked;
    for (calc::Shape s : calc::kShapeTestOrder)
        if (run.shapes.IsChecked(s)) checked.push_back(s);

    calc::ComputeOutcome outcome;
    try {
        outcome = calc::RunComputeCommand(run.fields, run.shapes, n, run.separator, state);
    } catch (const calc::FloatingPointError& err) {
        FUZZ_CHECK(expectedFailed.empty(), where + " raised " + err.what() + " with failing fields");
        FUZZ_CHECK(err.failure() == calc::FloatFailure::Overflow, where + " raised " + err.what());
        FUZZ_CHECK(SameParameters(state.parameters, expectedParams), where);
        // The roof appends a row before adding it to the total, so even a full table can stand.
        const std::size_t full = checked.size() * static_cast<std::size_t>(std::max(n + 2, 1));
        FUZZ_CHECK(state.result.lines.size() <= full, where);
        if (checked.size() == 1) {
            // The run stopped inside its only routine: nothing after the failure happened.
            FUZZ_CHECK(state.shapeName == before.shapeName, where);
            FUZZ_CHECK(state.printButtonShown == before.printButtonShown, where);
            FUZZ_CHECK(state.total.shown == before.total.shown && state.total.text == before.total.text, where);
            if (!state.result.lines.empty()) FUZZ_CHECK(state.result.lines[0] == calc::HeaderLine(), where);
            FUZZ_CHECK(state.result.rows.size() + (state.result.lines.empty() ? 0 : 1) ==
                           state.result.lines.size(),
                       where);
        }
        return;
    } catch (const std::exception& err) {
        oracle::Fail("the compute command raised something other than FloatingPointError",
                     where + " raised " + err.what());
    }

    FUZZ_CHECK(SameParameters(state.parameters, expectedParams), where + " parameters");
    FUZZ_CHECK(outcome.failedFields == expectedFailed, where + " failed fields");
    if (!expectedFailed.empty()) {
        FUZZ_CHECK(!outcome.Passed(), where);
        FUZZ_CHECK(outcome.message == expectedMessage, where + " message " + oracle::Quote(outcome.message));
        FUZZ_CHECK(state.result.lines.empty() && state.result.rows.empty(), where + " table left after failure");
        FUZZ_CHECK(!state.printButtonShown, where + " print button shown after failure");
        FUZZ_CHECK(!state.total.shown, where + " total shown after failure");
        FUZZ_CHECK(state.shapeName == before.shapeName, where);
        FUZZ_CHECK(SameParameters(state.computedParameters, before.computedParameters), where);
        return;
    }

    FUZZ_CHECK(outcome.Passed(), where);
    FUZZ_CHECK(state.printButtonShown, where + " print button hidden after a passing run");
    const std::size_t rowCount = static_cast<std::size_t>(std::max(n + 1, 0));
    FUZZ_CHECK(state.result.lines.size() == checked.size() * (rowCount + 1), where + " line count");
    FUZZ_CHECK(state.result.rows.size() == checked.size() * rowCount, where + " row count");
    for (std::size_t b = 0; b < checked.size(); ++b)
        CheckTable(state.result.lines, state.result.rows, b * (rowCount + 1), b * rowCount, rowCount,
                   state.parameters, checked[b], run.separator, where);
    if (checked.empty()) {
        FUZZ_CHECK(state.shapeName == before.shapeName, where);
        FUZZ_CHECK(state.total.shown == before.total.shown && state.total.text == before.total.text, where);
        return;
    }
    FUZZ_CHECK(state.shapeName == calc::ShapeName(checked.back()), where + " shape name " + state.shapeName);
    FUZZ_CHECK(SameParameters(state.computedParameters, state.parameters), where + " recorded parameters");
    FUZZ_CHECK(state.total.shown, where);
    FUZZ_CHECK(state.total.text == "Délka materiálu je: " + calc::FloatText(state.computedTotal, run.separator),
               where + " total " + oracle::Quote(state.total.text));
    if (rowCount == 0) FUZZ_CHECK(state.computedTotal == 0, where + " total without bars");
    // The report printed now describes this table: its shape, the values it came from, its total.
    const std::vector<std::string> report = calc::ReportLines(state, {"author", "web"}, run.separator);
    const char* labels[] = {"Délka plotu = ", "Výška v kraji plotu = ", "Velikost převýšení = ", "Tloušťka tyčky = ",
                            "Přídavky na obrábění = "};
    const double values[] = {state.parameters.gateWidth, state.parameters.endHeight, state.parameters.rise,
                             state.parameters.barThickness, state.parameters.allowance};
    FUZZ_CHECK(report.size() == 10, where + " report");
    FUZZ_CHECK(report[0] == std::string("Provedení tvaru = ") + calc::ShapeName(checked.back()), where + " report");
    for (std::size_t k = 0; k < 5; ++k)
        FUZZ_CHECK(report[k + 1] == labels[k] + calc::FormatField(values[k], run.separator) + "mm",
                   where + " report line " + std::to_string(k + 2));
    FUZZ_CHECK(report[6] == state.total.text && report[7].empty() && report[8] == "author" && report[9] == "web",
               where + " report");
    // The held total is the sum of lengths and allowances, up to the roundings of each step.
    long double sum = 0, scale = 0;
    for (std::size_t i = 0; i < rowCount; ++i) {
        const calc::BarRow& row = state.result.rows[(checked.size() - 1) * rowCount + i];
        sum += static_cast<long double>(row.length) + state.parameters.allowance;
        scale += std::fabs(static_cast<long double>(row.length)) + std::fabs(state.parameters.allowance);
    }
    if (std::isfinite(scale))
        FUZZ_CHECK(std::fabs(sum - state.computedTotal) <= scale * 0x1p-46L + 0x1p-1000L,
                   where + " total " + std::to_string(state.computedTotal) + " vs sum " +
                       std::to_string(static_cast<double>(sum)));
}

void CheckReference() {
    if (!Expect("").stores || Expect("").parses) oracle::Fail("reference: empty field", "");
    if (!Expect(".").parses) oracle::Fail("reference: lone point", "");
    if (Expect("1e400").stores || Expect("1e5000").stores || Expect("1e9999").stores)
        oracle::Fail("reference: non-finite fields", "");
    if (!Expect("12.5x").stores || Expect("12.5x").value != 125) oracle::Fail("reference: bad field value", "");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CheckReference();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<Run> runs = Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    calc::ComputeState state;
    for (const Run& run : runs) CheckRun(run, state);
    return 0;
}
