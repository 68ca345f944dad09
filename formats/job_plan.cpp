/*
 * Turns a job into its cutting plan in two stages. PlanJob first computes each panel through
 * ComputePanel and gathers the bars, with the allowance added and repeated for each copy, into one
 * list of pieces per profile. PlanProfile then hands each non-empty list to cutting::PlanCutting
 * and turns the indexes that come back into stock bars with pieces, offcuts, waste, mass and
 * price. The first panel or profile that fails ends the run with a JobPlanError naming the panel.
 * Sums over pieces and bars run in calc::Extended and are narrowed to double once, at the end.
 */
#include "job_plan.h"

#include <algorithm>
#include <map>

#include "bar_table.h"
#include "float_env.h"
#include "max_gap.h"
#include "number_text.h"
#include "shortest_number.h"
#include "spin_rule.h"
#include "cutting/planner.h"

namespace formats {
namespace {

std::string Millimetres(double x, std::string_view separator) { return calc::FloatText(x, separator) + " mm"; }

std::string PanelName(const Job& job, std::size_t panel) { return "panel \"" + job.panels[panel].name + "\""; }

// The cut length as the saw is set: rounded to hundredths of a millimetre.
double SawLength(double length) {
    // Printing the length and parsing it back gives the double the printed figure stands for, so
    // lengths that look alike become equal keys in CutList: 1290.3249 and 1290.3151 both give
    // 1290.32. If the text gives no value, the unrounded length stands.
    const calc::FieldValue rounded = calc::EvaluateFieldText(HundredthsText(length, "."));
    return rounded.store.value_or(length);
}

std::vector<CutListEntry> CutList(const std::vector<JobPiece>& pieces) {
    // Keyed by the rounded length, longest first, which is also the order of the returned list.
    std::map<double, CutListEntry, std::greater<>> entries;
    for (const JobPiece& piece : pieces) {
        CutListEntry& entry = entries[SawLength(piece.cutLength)];
        ++entry.count;
        // Looking at the last use alone is enough because PlanJob appends the pieces panel by
        // panel; pieces in mixed order would give one panel several uses under the same length.
        if (entry.uses.empty() || entry.uses.back().panel != piece.panel) entry.uses.push_back({piece.panel, {}});
        auto& bars = entry.uses.back().bars;
        // Copies of a panel repeat its bar numbers, so a number is listed once while count takes
        // each piece: two copies whose bars 5 and 7 share a length give count 4 and bars 5, 7.
        if (std::find(bars.begin(), bars.end(), piece.bar) == bars.end()) bars.push_back(piece.bar);
    }
    std::vector<CutListEntry> list;
    for (auto& [length, entry] : entries) {
        entry.cutLength = length;
        for (CutListUse& use : entry.uses) std::sort(use.bars.begin(), use.bars.end());
        list.push_back(std::move(entry));
    }
    return list;
}

// What is left of a bar after its pieces and the cuts between them.
double Offcut(const JobStockBar& bar, double kerf) {
    calc::Extended used = calc::kExtendedZero;
    for (std::size_t i = 0; i < bar.pieces.size(); ++i) {
        if (i > 0) used = calc::Add(used, calc::Widen(kerf));
        used = calc::Add(used, calc::Widen(bar.pieces[i].cutLength));
    }
    const calc::Extended rest = calc::Sub(calc::Widen(bar.length), used);
    // Freeing the offcut takes one more cut, so a rest no longer than the kerf leaves nothing.
    // With a 6000 mm bar, kerf 3 and two pieces of 2900, used is 5803, the rest 197 and the offcut
    // 194.
    return calc::LessOrEqual(rest, calc::Widen(kerf)) ? 0.0 : calc::HoldAsDouble(calc::Sub(rest, calc::Widen(kerf)));
}

// perMetre times the metres of n bars of the given length.
double Bought(std::int64_t n, double length, double perMetre) {
    // Lengths are in millimetres, hence the division by 1000: 3 bars of 6000 mm are 18 m, and at
    // 1.5 per metre that gives 27.
    const calc::Extended metres = calc::Div(calc::Mul(calc::Widen(length), calc::FromInteger(n)), calc::FromInteger(1000));
    return calc::HoldAsDouble(calc::Mul(metres, calc::Widen(perMetre)));
}

std::variant<ProfilePlan, JobPlanError> PlanProfile(const Job& job, std::size_t profileIndex, const std::vector<JobPiece>& pieces,
                                                    std::string_view separator) {
    const JobProfile& profile = job.profiles[profileIndex];
    for (const JobPiece& piece : pieces) {
        // Written as a negation so that a NaN length is refused along with zero and negative ones,
        // which a large negative allowance can produce.
        if (!(piece.cutLength > 0)) {
            return JobPlanError{PanelName(job, piece.panel) + ": bar " + calc::IntegerText(piece.bar) + " would be cut at " +
                                Millimetres(piece.cutLength, separator) + " (length plus allowance), which cannot be cut"};
        }
        // The limit is the new stock bar, even if a leftover in the profile is longer; a piece
        // exactly as long as the stock passes.
        if (piece.cutLength > profile.stockLength) {
            return JobPlanError{PanelName(job, piece.panel) + ": bar " + calc::IntegerText(piece.bar) + " needs " +
                                Millimetres(piece.cutLength, separator) + " (length plus allowance), longer than the stock length " +
                                Millimetres(profile.stockLength, separator) + " of profile \"" + profile.name + "\""};
        }
    }
    cutting::CuttingJob cuttingJob{{}, profile.stockLength, profile.kerf, profile.leftovers};
    // Same order as pieces, because the planner's answer refers to pieces by index and the loop
    // below looks them up here again.
    for (const JobPiece& piece : pieces) cuttingJob.pieces.push_back(piece.cutLength);
    const cutting::CuttingPlan planned = cutting::PlanCutting(cuttingJob);

    ProfilePlan plan;
    plan.profile = profileIndex;
    plan.cutList = CutList(pieces);
    plan.newStockBarCount = planned.newStockBarCount;
    plan.lowerBound = planned.lowerBound;
    plan.proven = planned.proven;
    calc::Extended bought = calc::kExtendedZero, cut = calc::kExtendedZero;
    for (const cutting::CutBar& bar : planned.bars) {
        JobStockBar& stockBar = plan.stockBars.emplace_back();
        stockBar.leftover = bar.leftover.has_value();
        stockBar.length = bar.leftover ? profile.leftovers[*bar.leftover] : profile.stockLength;
        for (const std::size_t index : bar.pieces) {
            stockBar.pieces.push_back(pieces[index]);
            cut = calc::Add(cut, calc::Widen(pieces[index].cutLength));
        }
        // Needs the stock bar's length and all its pieces already filled in.
        stockBar.offcut = Offcut(stockBar, profile.kerf);
        bought = calc::Add(bought, calc::Widen(stockBar.length));
        plan.leftoversUsed += stockBar.leftover ? 1 : 0;
    }
    // Whole length of the bars cut into, leftovers included, minus the pieces, so the waste holds
    // both kerfs and offcuts. Mass and price below count new stock bars alone.
    plan.totalWaste = calc::HoldAsDouble(calc::Sub(bought, cut));
    if (profile.massPerMetre) plan.mass = Bought(plan.newStockBarCount, profile.stockLength, *profile.massPerMetre);
    if (profile.pricePerMetre) plan.price = Bought(plan.newStockBarCount, profile.stockLength, *profile.pricePerMetre);
    return plan;
}


// The panel's table and workshop figures, or why the panel cannot be computed.
std::optional<std::string> ComputePanel(const JobPanel& panel, const JobProfile& profile, std::string_view separator,
                                        JobPanelTable& table) {
    // The count taken from the gaps field stands unless the panel gives maxGap, which replaces it
    // below.
    table.gapCount = calc::GapCountOf(panel.gaps);
    if (panel.maxGap) {
        // The field texts parse (the job file is checked), so the values are there.
        const double width = *calc::EvaluateFieldText(panel.fields.width).store;
        const double thickness = *calc::EvaluateFieldText(panel.fields.thickness).store;
        const calc::MaxGapChoice choice = calc::GapCountForMaxGap(width, thickness, *panel.maxGap);
        if (!choice.gapCount) {
            return "even " + calc::IntegerText(calc::kSpinMaxValue) + " gaps leave a clear gap of " +
                   ShortestText(choice.clearGapAtMostGaps) + " mm, more than maxGap " + ShortestText(*panel.maxGap) + " mm";
        }
        table.gapCount = *choice.gapCount;
    }
    calc::ComputeOutcome outcome;
    try {
        // Fills table.state, from which the workshop figures, the rail and the mass below are
        // computed, so those steps must come after the Passed check.
        outcome = calc::RunComputeCommand(panel.fields, calc::ShapeFlags::Only(panel.shape), table.gapCount, separator, table.state);
    } catch (const calc::ShapeRefusedError& refused) {
        return refused.refusal() == calc::ShapeRefusal::NoSpan
                   ? "a circular arc needs room between the end bars: width must be larger than thickness"
                   : "a circular arc can rise at most half the span between the end bars' centre lines, "
                     "(width - thickness) / 2: more than a semicircle cannot stand on upright bars";
    }
    if (!outcome.Passed()) return outcome.message;
    table.workshop.data = calc::ComputeWorkshop(panel.shape, table.state.computedParameters, table.gapCount);
    if (panel.railHeight) {
        const auto rail = calc::ComputeRail(panel.shape, table.state.computedParameters, *panel.railHeight);
        if (std::holds_alternative<calc::RailRefusal>(rail)) {
            return "railHeight " + ShortestText(*panel.railHeight) + " mm is not below the radius of the concave arc, " +
                   ShortestText(table.workshop.data.topLine.radius.value_or(0)) + " mm";
        }
        table.workshop.rail = std::get<calc::Rail>(rail);
    }
    AddMassAndPrice(table.workshop, table.state.computedTotal, {profile.massPerMetre, profile.pricePerMetre}, nullptr);
    return std::nullopt;
}

}  // namespace

// result.panels runs parallel to job.panels, but result.plans skips profiles without pieces, so a
// plan is matched to its profile by ProfilePlan::profile and not by its position.
std::variant<JobResult, JobPlanError> PlanJob(const Job& job, std::string_view separator) {
    JobResult result;
    std::vector<std::vector<JobPiece>> pieces(job.profiles.size());
    for (std::size_t p = 0; p < job.panels.size(); ++p) {
        const JobPanel& panel = job.panels[p];
        JobPanelTable& table = result.panels.emplace_back();
        if (const auto refusal = ComputePanel(panel, job.profiles[panel.profile], separator, table)) {
            return JobPlanError{PanelName(job, p) + ": " + *refusal};
        }
        const double allowance = table.state.computedParameters.allowance;
        for (std::int32_t copy = 0; copy < panel.quantity; ++copy) {
            for (const calc::BarRow& row : table.state.result.rows) {
                // Pieces are grouped by profile across panels, so different panels can share a
                // stock bar. The cut length stays unrounded here; rounding to the saw's hundredths
                // happens in the cut list alone.
                pieces[panel.profile].push_back({p, row.number, row.length + allowance});
            }
        }
    }
    for (std::size_t profile = 0; profile < job.profiles.size(); ++profile) {
        if (pieces[profile].empty()) continue;
        auto plan = PlanProfile(job, profile, pieces[profile], separator);
        if (auto* error = std::get_if<JobPlanError>(&plan)) return *error;
        result.plans.push_back(std::get<ProfilePlan>(std::move(plan)));
    }
    return result;
}

}  // namespace formats
