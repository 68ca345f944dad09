// gate-bars --job with whole gates and loose pieces: every member and piece on the saw exactly
// quantity times, the gates in JSON, the refusals with the gate named and nothing printed.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "run_gate_bars.h"

namespace {

using Json = nlohmann::json;

// Builds a valid gate, two copies of it, that the tests then alter. Its numbers settle the
// expected widths: a leaf of a double gate is (3000 - 2 * 10 - 15) / 2 = 1482.5 wide, the leaf of
// a single gate 3000 - 10 - 15 = 2975. The name holds the shape but not the number of leaves.
Json Gate(const std::string& shape, int leaves) {
    Json gate = {{"name", "brána " + shape}, {"quantity", 2}, {"opening", 3000}, {"leaves", leaves}, {"hingeGap", 10},
                 {"height", 1500}, {"shape", shape}, {"rise", "250"}, {"frame", {{"profile", "40x40"}, {"face", 40}}},
                 {"picket", {{"profile", "20x20"}, {"thickness", 20}, {"allowance", 3}}}, {"maxGap", 110},
                 {"middleRails", {400}}};
    // Only the key that fits the number of leaves may be set: the last test expects a latchGap on
    // a double gate and a centreGap on a single one to be refused.
    gate[leaves == 2 ? "centreGap" : "latchGap"] = 15;
    return gate;
}

// Takes the gates as a JSON array. The braces after "pieces" make an array of one object; with one
// pair fewer the library would build the bare object.
Json Job(Json gates) {
    return {{"profiles", {{"40x40", {{"stockLength", 6000}, {"kerf", 3}, {"massPerMetre", 3.6}}}, {"20x20", {{"stockLength", 6000}, {"kerf", 2}}}}},
            {"gates", gates},
            {"pieces", {{{"name", "post"}, {"profile", "40x40"}, {"length", 2200}, {"quantity", 2}}}}};
}

GateBarsRun RunJob(const Json& job, std::vector<std::string> more = {}) {
    const std::string path = TemporaryPath(".json");
    // The stream is a temporary, so the file is flushed and closed at the semicolon, before the
    // program reads it.
    std::ofstream(path, std::ios::binary) << job.dump();
    std::vector<std::string> args{"--job", path};
    args.insert(args.end(), more.begin(), more.end());
    return RunGateBars(args);
}

// Keeps two tallies, one from the gates in the output and one from the pieces laid on the stock
// bars, and compares them whole, so a member left out, cut once too often or named differently
// fails.
TEST(GateBarsGateJob, EveryMemberAndPieceIsCutQuantityTimes) {
    Json gates = Json::array();
    for (const char* shape : {"arc", "inverted-arc", "roof", "inverted-roof", "circular-arc", "inverted-circular-arc"}) {
        gates.push_back(Gate(shape, 2));
    }
    // Has the same name as the double roof gate above, so the keys of their first leaves fall
    // together and the tallies must add up: "brána roof leaf 1 left stile" is expected 2 + 2 = 4
    // times.
    gates.push_back(Gate("roof", 1));
    const GateBarsRun run = RunJob(Job(gates), {"--format", "json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json document = Json::parse(run.out);
    ASSERT_EQ(document.at("gates").size(), gates.size());
    std::map<std::string, int> expected, cut;
    for (const Json& gate : document.at("gates")) {
        const std::string name = gate.at("name");
        // The name does not tell the two roof gates apart, hence the look at the number of leaves.
        EXPECT_EQ(gate.at("leafWidth"), name == "brána roof" && gate.at("leaves").size() == 1 ? 2975.0 : 1482.5);
        for (std::size_t l = 0; l < gate.at("leaves").size(); ++l) {
            const Json& leaf = gate.at("leaves")[l];
            // The key must equal a cut piece's gate and member joined by a space, as in "brána
            // roof leaf 1 picket 3".
            const std::string prefix = name + " leaf " + std::to_string(l + 1) + " ";
            // The 2 added here and below is the quantity set in Gate.
            for (const Json& picket : leaf.at("pickets")) expected[prefix + "picket " + std::to_string(picket.at("number").get<int>())] += 2;
            expected[prefix + "left stile"] += 2;
            expected[prefix + "right stile"] += 2;
            expected[prefix + "bottom rail"] += 2;
            expected[prefix + "middle rail 1"] += 2;
            const std::size_t pieces = leaf.at("topRail").at("pieces").size();
            // A top rail in one piece has no number; in two pieces it gives "top rail 1" and "top
            // rail 2".
            for (std::size_t i = 0; i < pieces; ++i) expected[prefix + "top rail" + (pieces > 1 ? " " + std::to_string(i + 1) : "")] += 2;
            // the punch schedule covers every picket on every rail
            EXPECT_EQ(leaf.at("bottomRail").at("holes").size(), leaf.at("pickets").size());
            // The holes are listed for each piece of the top rail, so only their sum can match the
            // number of pickets.
            std::size_t topHoles = 0;
            for (const Json& piece : leaf.at("topRail").at("pieces")) topHoles += piece.at("holes").size();
            EXPECT_EQ(topHoles, leaf.at("pickets").size());
        }
    }
    expected["post"] = 2;
    for (const auto& [profile, plan] : document.at("plans").items()) {
        for (const Json& bar : plan.at("stockBars")) {
            for (const Json& piece : bar.at("pieces")) {
                // A loose piece has no gate and is counted under its bare name, as post is above.
                if (piece.contains("gate")) ++cut[piece.at("gate").get<std::string>() + " " + piece.at("member").get<std::string>()];
                else ++cut[piece.at("piece").get<std::string>()];
            }
        }
    }
    EXPECT_EQ(cut, expected);
}

TEST(GateBarsGateJob, TextListsMembersAndThePunchScheduleAndTheDrawingShowsTheGate) {
    const GateBarsRun run = RunJob(Job(Json::array({Gate("circular-arc", 2)})));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Gate brána circular-arc, quantity 2, two leaves"), std::string::npos);
    EXPECT_NE(run.out.find("leaf width 1482.50 mm"), std::string::npos);
    EXPECT_NE(run.out.find("Punch schedule, leaf 2"), std::string::npos);
    EXPECT_NE(run.out.find("  Top rail: picket 1 at "), std::string::npos);
    EXPECT_NE(run.out.find("Cut list, profile 20x20"), std::string::npos);
    EXPECT_NE(run.out.find("post = 2200.00"), std::string::npos);

    const GateBarsRun drawing = RunJob(Job(Json::array({Gate("circular-arc", 2)})), {"--svg", "-"});
    ASSERT_EQ(drawing.exitCode, 0) << drawing.err;
    // The angle brackets pin the whole label. The gap g comes from the field between the stiles,
    // 1482.5 - 2 * 40 = 1402.5: nine pickets would leave 1222.5 / 10 = 122.25, above maxGap 110,
    // while ten leave 1202.5 / 11 = 109.32.
    for (const char* text : {">O = 3000<", ">W = 1482.50<", ">H = 1500<", ">C = 250<", ">g = 109.32<"}) {
        EXPECT_NE(drawing.out.find(text), std::string::npos) << text;
    }
    std::size_t pickets = 0, frame = 0;
    // The ++at moves the search past the match just found; without it the loop would find the same
    // one for ever.
    for (std::size_t at = 0; (at = drawing.out.find("class=\"picket\"", at)) != std::string::npos; ++at) ++pickets;
    for (std::size_t at = 0; (at = drawing.out.find("class=\"frame\"", at)) != std::string::npos; ++at) ++frame;
    // Ten pickets in each of two leaves: the quantity of 2 does not double the drawing.
    EXPECT_EQ(pickets, 20u);
    EXPECT_EQ(frame, 2u * (2 + 1 + 1 + 1));  // per leaf two stiles, the bottom, middle and top rails
}

TEST(GateBarsGateJob, FramelessGateHasOnlyPickets) {
    Json gate = Gate("arc", 1);
    gate["frame"]["face"] = 0;
    // Middle rails without a frame are refused, so they must go together with the face.
    gate.erase("middleRails");
    const GateBarsRun run = RunJob(Job(Json::array({gate})), {"--format", "json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A copy, because a reference would point into the parsed document, which is destroyed at the
    // end of this statement.
    const Json leaf = Json::parse(run.out).at("gates")[0].at("leaves")[0];
    EXPECT_TRUE(leaf.at("stiles").empty());
    EXPECT_TRUE(leaf.at("bottomRail").is_null());
    EXPECT_TRUE(leaf.at("topRail").is_null());
    EXPECT_GT(leaf.at("pickets")[0].at("length").get<double>(), 1500);
}

// Well-formed jobs that cannot be built end with status 2, not with the 65 of a faulty file. Two
// of the limits in numbers: a centreGap of 2980 leaves 3000 - 20 - 2980 = 0 for the leaves, and 71
// pickets need 1420 mm of a 1402.5 mm field, where 70 would need 1400.
TEST(GateBarsGateJob, GatesThatCannotBeMadeAreRefusedWithTheGateNamed) {
    struct Case {
        const char* key;
        Json value;
        const char* says;
    };
    const Case cases[] = {
        {"centreGap", 2980, "gate \"brána arc\": the two leaves cannot stand"},
        {"opening", 20, "gate \"brána arc\": the hinge and latch gaps leave no span"},
        {"rise", 23000, "gate \"brána arc\": the top rail's underside would fold"},
        {"pickets", 71, "gate \"brána arc\": the pickets are together wider than the field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Json gate = Gate("arc", 2);
        gate[c.key] = c.value;
        // With both pickets and maxGap the job would be refused with status 65 instead of reaching
        // the check of the widths.
        if (std::string(c.key) == "pickets") gate.erase("maxGap");
        const GateBarsRun run = RunJob(Job(Json::array({gate})));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(std::string("gate-bars: ") + c.says, 0), 0u) << run.err;
        // The first line break must be the last character. With an empty err both sides would be
        // npos, so this needs the prefix check above.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);
    }
    Json narrow = Gate("arc", 2);
    // Two stiles of 741.25 take exactly the 1482.5 of the leaf, which leaves a field of 0.
    narrow["frame"]["face"] = 741.25;
    const GateBarsRun run = RunJob(Job(Json::array({narrow})));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("no field between the stiles"), std::string::npos) << run.err;
}

TEST(GateBarsGateJob, BadGatesAndPiecesAreRefusedWithThePlaceNamed) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. It gets the
        // whole job, so a case can change the gates or the pieces.
        void (*change)(Json&);
        const char* place;
    };
    const Case cases[] = {
        {"latch gap on a double gate", [](Json& j) { j["gates"][0]["latchGap"] = 5; }, "gates[0].latchGap: "},
        {"centre gap on a single gate", [](Json& j) { j["gates"][0]["leaves"] = 1; }, "gates[0].centreGap: "},
        {"unknown key", [](Json& j) { j["gates"][0]["colour"] = "black"; }, "gates[0].colour: unknown key"},
        {"missing key", [](Json& j) { j["gates"][0].erase("height"); }, "gates[0].height: missing"},
        {"missing frame face", [](Json& j) { j["gates"][0]["frame"].erase("face"); }, "gates[0].frame.face: missing"},
        {"three leaves", [](Json& j) { j["gates"][0]["leaves"] = 3; }, "gates[0].leaves: "},
        {"pickets and maxGap", [](Json& j) { j["gates"][0]["pickets"] = 4; }, "gates[0].maxGap: "},
        {"neither pickets nor maxGap", [](Json& j) { j["gates"][0].erase("maxGap"); }, "gates[0].pickets: missing"},
        {"unknown picket profile", [](Json& j) { j["gates"][0]["picket"]["profile"] = "x"; }, "gates[0].picket.profile: no profile"},
        {"middle rails without a frame", [](Json& j) { j["gates"][0]["frame"]["face"] = 0; }, "gates[0].middleRails: "},
        {"piece without length", [](Json& j) { j["pieces"][0].erase("length"); }, "pieces[0].length: missing"},
        {"piece of no length", [](Json& j) { j["pieces"][0]["length"] = 0; }, "pieces[0].length: must be above 0"},
        {"no gates given", [](Json& j) { j["gates"] = Json::array(); }, "gates: no gate given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so that no change carries over to the next.
        Json job = Job(Json::array({Gate("arc", 2)}));
        c.change(job);
        const GateBarsRun run = RunJob(job);
        EXPECT_EQ(run.exitCode, 65);
        EXPECT_EQ(run.out, "");
        // Looked for anywhere in the message, since RunJob does not hand back the temporary path
        // it wrote to.
        EXPECT_NE(run.err.find(c.place), std::string::npos) << run.err;
    }
}

}  // namespace
