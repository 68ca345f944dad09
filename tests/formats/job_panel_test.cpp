// A job's panels are the one panel function's: the same table and figures, and a refused panel
// worded from the same refusal.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "job_file.h"
#include "job/job_plan.h"
#include "plan_refusal_text.h"
#include "panel_refusal_text.h"
#include "shortest_number.h"

namespace {

// Takes one panel object as JSON text and plans it as the only panel of a job. A refusal by the
// planner is thrown as a runtime_error carrying its text. A job that cannot be read fails in
// std::get with another exception type, so the refusal test cannot mistake it for a planner's
// refusal.
job::JobResult Planned(const std::string& panel) {
    const auto job = formats::ReadJobFile(R"({"profiles": {"p": {"stockLength": 6000, "massPerMetre": 2.7}}, "panels": [)" +
                                          panel + "]}");
    const auto planned = job::PlanJob(std::get<job::Job>(job), ".");
    if (const auto* refusal = std::get_if<job::JobPlanRefusal>(&planned)) {
        throw std::runtime_error(formats::JobPlanRefusalText(std::get<job::Job>(job), *refusal, "."));
    }
    return std::get<job::JobResult>(planned);
}

// The same panel as kPanel with the mass of the profile in Planned, so a change to one needs the
// same change in the others. The gap and rail height are left to each test.
calc::PanelInput WorkedCircle() {
    calc::PanelInput input;
    // In the order of kPanel: width, end height, rise, thickness, allowance.
    input.fields = {"2000", "1000", "300", "20", "5"};
    input.shape = calc::Shape::InvertedCircularArc;
    input.massPerMetre = 2.7;
    return input;
}

// Left without its closing brace: each test appends a rail height and closes the object.
const std::string kPanel = R"({"name": "P", "shape": "inverted-circular-arc", "width": "2000", "endHeight": "1000",
                               "rise": "300", "thickness": "20", "allowance": "5", "maxGap": 100)";

TEST(JobPanel, TheTableAndFiguresAreThePanelFunctions) {
    const job::JobResult result = Planned(kPanel + R"(, "railHeight": 40})");
    calc::PanelInput input = WorkedCircle();
    input.maxGap = 100;
    input.railHeight = 40;
    const auto computed = calc::ComputePanel(input, ".");
    ASSERT_TRUE(std::holds_alternative<calc::Panel>(computed));
    const calc::Panel& panel = std::get<calc::Panel>(computed);
    const job::JobPanelTable& table = result.panels.at(0);
    EXPECT_EQ(table.gapCount, panel.gapCount);
    EXPECT_EQ(table.state.result.lines, panel.state.result.lines);
    EXPECT_EQ(table.workshop.data.cutAngles, panel.figures.data.cutAngles);
    EXPECT_EQ(table.workshop.rail->centreLength, panel.figures.rail->centreLength);
    EXPECT_EQ(table.workshop.mass, panel.figures.mass);
}

TEST(JobPanel, ARefusedPanelIsWordedFromTheSameRefusal) {
    calc::PanelInput input = WorkedCircle();
    input.maxGap = 100;
    // Exactly the radius named in the refusal below, so this is the first height refused: the rail
    // must be strictly lower.
    input.railHeight = 1783.5;
    const auto computed = calc::ComputePanel(input, ".");
    ASSERT_TRUE(std::holds_alternative<calc::PanelRefusal>(computed));
    try {
        Planned(kPanel + R"(, "railHeight": 1783.5})");
        // Without this, a panel planned without a refusal would pass unnoticed.
        FAIL() << "the panel is planned";
    } catch (const std::runtime_error& refused) {
        EXPECT_EQ(std::string(refused.what()),
                  "panel \"P\": " + formats::PanelRefusalText(std::get<calc::PanelRefusal>(computed),
                                                              {[](calc::PanelField) { return std::string("railHeight"); },
                                                               [](double x) { return formats::ShortestText(x) + " mm"; }}));
        // The check above takes its wording from the shared text function, so both sides would
        // change together; this one pins the words themselves.
        EXPECT_EQ(std::string(refused.what()),
                  "panel \"P\": railHeight 1783.5 mm is not below the radius of the concave arc, 1783.5 mm");
    }
}

}  // namespace
