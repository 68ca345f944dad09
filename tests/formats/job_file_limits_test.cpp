// Every limit of the job file at its edge: the last value it takes and the first it refuses.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "job_file.h"
#include "json_reader.h"
#include "whole_gate.h"

namespace {

// A bare JSON object member without outer braces, so that Job() can put it before a list of items.
// It defines the single profile "p", and the items built below name no profile of their own.
const std::string kProfiles = R"("profiles": {"p": {"stockLength": 6000, "kerf": 3, "leftovers": [1]}})";
// Members without braces, so a test can append one more, such as a shape of the wrong type, before
// closing the object. The sizes are JSON texts here, while the gate's are plain numbers.
const std::string kPanel = R"("width": "2000", "endHeight": "1000", "rise": "300", "thickness": "20", "allowance": "5")";

// Face and hinge gap are pasted in as raw JSON, so a row can pass "0" or "-1". The extra members
// come last, straight after a comma: they must not be empty and must not end in a comma, or the
// object is no longer valid JSON.
std::string GateWith(const std::string& extra, const std::string& face = "40", const std::string& hingeGap = "10") {
    return R"({"opening": 3000, "hingeGap": )" + hingeGap + R"(, "height": 1500, "shape": "arc", "rise": 200,
              "frame": {"face": )" + face + R"(}, "picket": {"thickness": 20}, )" + extra + "}";
}

// One row of the table: a job, and either the exact message it must be refused with or nothing.
struct Edge {
    const char* name;
    std::string job;   // the whole job file
    std::string refusal;  // empty: the job is read
};

// Wraps the items into a complete document. They must be whole members, such as a "panels" list
// with its key.
std::string Job(const std::string& items) { return "{" + kProfiles + ", " + items + "}"; }

// A job of one loose piece from a profile of its own.
std::string ProfileJob(const std::string& profile) { return R"({"profiles": {"p": )" + profile + R"(}, "pieces": [{"length": 1}]})"; }

// Cuts the item's last character, which must be its closing brace, then adds the quantity and
// closes the object and the list. With "pieces", {"length": 500} and 1001 the list becomes
// "pieces": [{"length": 500, "quantity": 1001}]. The item must have at least one member and no
// quantity yet.
std::string Quantity(const char* list, const std::string& item, int quantity) {
    return Job(std::string("\"") + list + "\": [" + item.substr(0, item.size() - 1) + ", \"quantity\": " + std::to_string(quantity) + "}]");
}

// Built from kPanel during static initialisation, which runs top to bottom within a file, so
// kPanel has to stay defined above it.
const std::string kPanelItem = "{" + kPanel + "}";
// Two leaves go with a centreGap; the one-leaf rows in the table give a latchGap instead.
const std::string kGateItem = GateWith(R"("leaves": 2, "centreGap": 15, "pickets": 9)");
const std::string kPieceItem = R"({"length": 500})";

TEST(JobFileLimits, EachLimitTakesItsLastValueAndRefusesTheNext) {
    // The jobs follow this constant, but the expected messages spell out 1000 and 1001, so a
    // changed limit fails here until those texts are changed too. The picket messages are built
    // from their constant and follow it.
    const int most = formats::kMaxPanelQuantity;
    const std::string mostPickets = std::to_string(calc::kMostPicketsPerLeaf);
    // Where a limit has two sides, neighbouring rows differ only in the value under test, so a
    // refusal can be put down to that value. Places in the messages count list items from 0.
    const Edge edges[] = {
        {"panel quantity at its top", Quantity("panels", kPanelItem, most), ""},
        {"panel quantity past its top", Quantity("panels", kPanelItem, most + 1), "panels[0].quantity: must be a whole number from 1 to 1000, not 1001"},
        {"panel quantity at its bottom", Quantity("panels", kPanelItem, 1), ""},
        {"gate quantity at its top", Quantity("gates", kGateItem, most), ""},
        {"gate quantity past its top", Quantity("gates", kGateItem, most + 1), "gates[0].quantity: must be a whole number from 1 to 1000, not 1001"},
        {"gate quantity below its bottom", Quantity("gates", kGateItem, 0), "gates[0].quantity: must be a whole number from 1 to 1000, not 0"},
        {"piece quantity at its top", Quantity("pieces", kPieceItem, most), ""},
        {"piece quantity past its top", Quantity("pieces", kPieceItem, most + 1), "pieces[0].quantity: must be a whole number from 1 to 1000, not 1001"},
        {"one leaf", Job("\"gates\": [" + GateWith(R"("leaves": 1, "latchGap": 10, "pickets": 9)") + "]"), ""},
        {"no leaf", Job("\"gates\": [" + GateWith(R"("leaves": 0, "latchGap": 10, "pickets": 9)") + "]"), "gates[0].leaves: must be a whole number from 1 to 2, not 0"},
        {"three leaves", Job("\"gates\": [" + GateWith(R"("leaves": 3, "centreGap": 10, "pickets": 9)") + "]"), "gates[0].leaves: must be a whole number from 1 to 2, not 3"},
        {"no pickets", Job("\"gates\": [" + GateWith(R"("leaves": 2, "centreGap": 15, "pickets": 0)") + "]"), ""},
        {"most pickets", Job("\"gates\": [" + GateWith(R"("leaves": 2, "centreGap": 15, "pickets": )" + mostPickets) + "]"), ""},
        {"a picket too many", Job("\"gates\": [" + GateWith(R"("leaves": 2, "centreGap": 15, "pickets": )" + std::to_string(calc::kMostPicketsPerLeaf + 1)) + "]"),
         "gates[0].pickets: must be a whole number from 0 to " + mostPickets + ", not " + std::to_string(calc::kMostPicketsPerLeaf + 1)},
        {"kerf just below the stock", ProfileJob(R"({"stockLength": 6000, "kerf": 5999.999})"), ""},
        {"kerf as long as the stock", ProfileJob(R"({"stockLength": 6000, "kerf": 6000})"),
         "profiles.p.kerf: must be smaller than stockLength"},
        {"no kerf", ProfileJob(R"({"stockLength": 6000, "kerf": 0})"), ""},
        {"a leftover of nothing", ProfileJob(R"({"stockLength": 6000, "leftovers": [0]})"),
         "profiles.p.leftovers[0]: must be above 0"},
        {"a piece of nothing", Job(R"("pieces": [{"length": 0}])"), "pieces[0].length: must be above 0"},
        {"no hinge gap", Job("\"gates\": [" + GateWith(R"("leaves": 2, "centreGap": 0, "pickets": 9)", "40", "0") + "]"), ""},
        {"a frameless gate", Job("\"gates\": [" + GateWith(R"("leaves": 2, "centreGap": 15, "pickets": 9)", "0") + "]"), ""},
        {"a frame of less than nothing", Job("\"gates\": [" + GateWith(R"("leaves": 2, "centreGap": 15, "pickets": 9)", "-1") + "]"),
         "gates[0].frame.face: must be 0 or more"},
    };
    for (const Edge& edge : edges) {
        // Names the row in any failure below, since all rows share the same checks.
        SCOPED_TRACE(edge.name);
        const auto read = formats::ReadJobFile(edge.job);
        if (edge.refusal.empty()) {
            // The streamed message is evaluated only when the expectation fails. With a job read,
            // this std::get would throw.
            EXPECT_TRUE(std::holds_alternative<job::Job>(read)) << std::get<formats::JobFileError>(read).message;
        } else {
            // Must be an ASSERT: if the job was read after all, the std::get below would throw. It
            // leaves the whole test, so later rows are then not tried.
            ASSERT_TRUE(std::holds_alternative<formats::JobFileError>(read));
            EXPECT_EQ(std::get<formats::JobFileError>(read).message, edge.refusal);
        }
    }
}

// Nesting: the reader takes a document 201 arrays deep and refuses one deeper.
TEST(JobFileLimits, JsonNestingTakesItsLastDepthAndRefusesTheNext) {
    // Depth 2 gives "[[]]": the brackets match and the innermost array is empty, so nothing but
    // the depth can make the reader refuse it.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(std::holds_alternative<formats::JsonValue>(formats::ReadJson(nested(201))));
    EXPECT_TRUE(std::holds_alternative<formats::JsonSyntaxError>(formats::ReadJson(nested(202))));
}

// A refusal is a value worded in one place: its source words are what gate-bars always wrote,
// and a language words the place's reason and the kinds of JSON value it names.
TEST(JobFileLimits, RefusalsAreWordedInEachLanguage) {
    using catalogue::Language;
    // The source text is also the expected English; only German and Polish have texts of their
    // own.
    struct Case {
        std::string job;
        std::string source, german, polish;
    };
    // A wrong type, an empty list and a syntax error. The last skips Job() so that its column can
    // be counted from the start of the text: in {"profiles": [1,]} the closing bracket, found
    // where a value should be, is character 17, counting from 1. The second row is used again by
    // index after the loop, so the order matters.
    const Case cases[] = {
        {Job(R"("panels": [{)" + kPanel + R"(, "shape": 3}])"), "panels[0].shape: must be a text, not a number",
         "panels[0].shape: muss ein Text sein, nicht eine Zahl", "panels[0].shape: musi być tekstem, a nie: liczba"},
        {Job(R"("panels": [])"), "panels: no panel given", "panels: kein Feld angegeben", "panels: nie podano żadnego przęsła"},
        {"{\"profiles\": [1,]}", "line 1, column 17: JSON syntax error: expected a value",
         "Zeile 1, Spalte 17: JSON-Syntaxfehler: erwartet: ein Wert", "wiersz 1, kolumna 17: błąd składni JSON: oczekiwano: wartość"},
    };
    for (const Case& c : cases) {
        const auto read = formats::ReadJobFile(c.job);
        // Stops the test before the std::get below could throw on a job that was read.
        ASSERT_TRUE(std::holds_alternative<formats::JobFileError>(read)) << c.source;
        const auto& error = std::get<formats::JobFileError>(read);
        EXPECT_EQ(error.message, c.source);
        // Without a language given, the wording must equal the stored message, and so must the
        // English one.
        EXPECT_EQ(formats::JobFileErrorText(error, {}), c.source);
        EXPECT_EQ(formats::JobFileErrorText(error, {Language::En}), c.source);
        EXPECT_EQ(formats::JobFileErrorText(error, {Language::De}), c.german);
        EXPECT_EQ(formats::JobFileErrorText(error, {Language::Pl}), c.polish);
    }
    // The page lets a job with no panel yet through by this refusal's place and reason.
    const auto noPanel = formats::ReadJobFile(cases[1].job);
    // Needs no check of its own: the loop has already asserted that this same job is refused. The
    // reference points into noPanel, which therefore has to be a named variable that outlives it.
    const auto& none = std::get<formats::JobFileError>(noPanel);
    EXPECT_EQ(none.place, "panels");
    // Compared as a message identifier, not as text, so rewording a translation leaves this check
    // alone.
    EXPECT_EQ(none.reason, catalogue::Message::JobFileNoPanel);
}

}  // namespace
