/*
 * Works out a job in two stages. PlanJob first computes the panels, then the gates, and collects
 * what they and the loose pieces need into one list per profile; PlanProfile then turns each list
 * that isn't empty into a cutting plan. GateMembers is the one place that says which members a
 * gate is cut into and how long each is, and both PlanJob and GateMaterials build on it. The first
 * refusal ends the run and discards what was worked out before it. Profile indices are used
 * without a range check, so they must fit Job::profiles.
 */
#include "job/job_plan.h"

#include <algorithm>

#include "calc/bar_table.h"
#include "calc/float_env.h"
#include "calc/number_text.h"
#include "calc/offcut.h"
#include "calc/spin_rule.h"
#include "calc/workshop.h"
#include "cutting/planner.h"

namespace job {
namespace {

// Checks every piece before planning any, then carries the planner's answer back to JobPieces by
// index.
std::variant<ProfilePlan, JobPieceRefused> PlanProfile(const Job& job, std::size_t profileIndex, const std::vector<JobPiece>& pieces,
                                                       const cutting::PlanningProgress& progress) {
    const JobProfile& profile = job.profiles[profileIndex];
    for (const JobPiece& piece : pieces) {
        // The negated comparison also refuses a NaN length, which a test for 0 or less would let
        // through.
        if (!(piece.cutLength > 0)) return JobPieceRefused{piece, PieceRefusalReason::NotAboveZero, profileIndex};
        // A piece exactly as long as the stock passes. The limit is the stock length even where a
        // leftover is longer.
        if (piece.cutLength > profile.stockLength) return JobPieceRefused{piece, PieceRefusalReason::LongerThanStock, profileIndex};
    }
    // The lengths are pushed in the order of pieces and the leftovers are passed as they stand, so
    // the planner's piece and leftover indices can be used directly on pieces and
    // profile.leftovers below.
    cutting::CuttingJob cuttingJob{{}, profile.stockLength, profile.kerf, profile.leftovers};
    for (const JobPiece& piece : pieces) cuttingJob.pieces.push_back(piece.cutLength);
    const cutting::CuttingPlan planned = cutting::PlanCutting(cuttingJob, cutting::kPlanningWorkBudget, progress);
    // Closes this profile's share of the progress. The cap keeps work above the budget from
    // running into the next profile's share.
    if (progress) progress(std::min(planned.work, cutting::kPlanningWorkBudget), cutting::kPlanningWorkBudget);

    ProfilePlan plan;
    plan.profile = profileIndex;
    plan.pieces = pieces;
    plan.newStockBarCount = planned.newStockBarCount;
    plan.lowerBound = planned.lowerBound;
    plan.proven = planned.proven;
    // Both sums stay in the extended type and become a double once, after the subtraction.
    calc::Extended bought = calc::kExtendedZero, cut = calc::kExtendedZero;
    for (const cutting::CutBar& bar : planned.bars) {
        JobStockBar& stockBar = plan.stockBars.emplace_back();
        stockBar.leftover = bar.leftover.has_value();
        stockBar.length = bar.leftover ? profile.leftovers[*bar.leftover] : profile.stockLength;
        std::vector<double> lengths;
        for (const std::size_t index : bar.pieces) {
            stockBar.pieces.push_back(pieces[index]);
            lengths.push_back(pieces[index].cutLength);
            cut = calc::Add(cut, calc::Widen(pieces[index].cutLength));
        }
        stockBar.offcut = calc::Offcut(stockBar.length, lengths, profile.kerf);
        bought = calc::Add(bought, calc::Widen(stockBar.length));
        plan.leftoversUsed += stockBar.leftover ? 1 : 0;
    }
    // Kerfs count as waste, since just the pieces are subtracted: a 6000 bar cut into two pieces
    // of 2500 wastes 1000 whatever the kerf. Leftovers cut into count as bars here too.
    plan.totalWaste = calc::HoldAsDouble(calc::Sub(bought, cut));
    // Mass and price cover the new bars alone; leftovers add nothing to them, unlike to the waste.
    if (profile.massPerMetre) plan.mass = calc::StockPerMetre(plan.newStockBarCount, profile.stockLength, *profile.massPerMetre);
    if (profile.pricePerMetre) plan.price = calc::StockPerMetre(plan.newStockBarCount, profile.stockLength, *profile.pricePerMetre);
    return plan;
}


}  // namespace

std::vector<GateMember> GateMembers(const calc::WholeGate& gate, bool frame) {
    std::vector<GateMember> members;
    for (std::size_t l = 0; l < gate.leaves.size(); ++l) {
        const calc::GateLeaf& leaf = gate.leaves[l];
        const std::string prefix = "leaf " + std::to_string(l + 1) + " ";
        if (!frame) {
            for (const calc::GatePicket& picket : leaf.pickets) {
                members.push_back({prefix + "picket " + calc::IntegerText(picket.number), picket.cutLength});
            }
            continue;
        }
        for (std::size_t i = 0; i < leaf.stiles.size(); ++i) {
            const calc::GateStile& stile = leaf.stiles[i];
            // A stile whose edges differ needs stock for the longer one: edges of 1200 and 1260
            // give a cut length of 1260.
            members.push_back({prefix + (i == 0 ? "left stile" : "right stile"), std::max(stile.leftEdge, stile.rightEdge)});
        }
        if (leaf.bottomRail) members.push_back({prefix + "bottom rail", leaf.bottomRail->length});
        for (std::size_t i = 0; i < leaf.middleRails.size(); ++i) {
            members.push_back({prefix + "middle rail " + std::to_string(i + 1), leaf.middleRails[i].rail.length});
        }
        for (std::size_t i = 0; i < leaf.topRail.size(); ++i) {
            // A top rail in one piece has no number; one in two pieces gives "top rail 1" and "top
            // rail 2".
            members.push_back({prefix + "top rail" + (leaf.topRail.size() > 1 ? " " + std::to_string(i + 1) : ""), leaf.topRail[i].length});
        }
    }
    return members;
}

// Covers a single gate: the quantity isn't multiplied in, and kerfs and offcuts are left out, so
// these figures are lower than a share of the bars bought would be.
std::vector<GateMaterial> GateMaterials(const Job& job, std::size_t index, const calc::WholeGate& computed) {
    const JobGate& gate = job.gates[index];
    std::vector<GateMaterial> materials;
    for (const bool frame : {true, false}) {
        const std::size_t profile = frame ? gate.frameProfile : gate.picketProfile;
        const std::vector<GateMember> members = GateMembers(computed, frame);
        if (members.empty()) continue;
        // When frame and pickets share a profile, the second round finds the first round's entry
        // and adds to its length.
        auto found = std::find_if(materials.begin(), materials.end(), [&](const GateMaterial& m) { return m.profile == profile; });
        if (found == materials.end()) found = materials.insert(materials.end(), GateMaterial{profile, 0, {}, {}});
        calc::Extended sum = calc::Widen(found->length);
        for (const GateMember& member : members) sum = calc::Add(sum, calc::Widen(member.cutLength));
        found->length = calc::HoldAsDouble(sum);
    }
    // Mass and price wait until both rounds are done, because a shared profile's length still
    // grows in the second.
    for (GateMaterial& material : materials) {
        const JobProfile& profile = job.profiles[material.profile];
        if (profile.massPerMetre) material.mass = calc::PerMetre(material.length, *profile.massPerMetre);
        if (profile.pricePerMetre) material.price = calc::PerMetre(material.length, *profile.pricePerMetre);
    }
    return materials;
}

// The order panels, gates, loose pieces fixes both which refusal is reported first and the order
// of the pieces within a profile.
std::variant<JobResult, JobPlanRefusal> PlanJob(const Job& job, std::string_view separator, const JobPlanningProgress& progress) {
    JobResult result;
    std::vector<std::vector<JobPiece>> pieces(job.profiles.size());
    for (std::size_t p = 0; p < job.panels.size(); ++p) {
        const JobPanel& panel = job.panels[p];
        const JobProfile& profile = job.profiles[panel.profile];
        const calc::PanelInput input{panel.fields, panel.shape, calc::GapCountOf(panel.gaps), panel.maxGap, panel.railHeight,
                                     profile.massPerMetre, profile.pricePerMetre, true};
        auto computed = calc::ComputePanel(input, separator);
        if (const auto* refusal = std::get_if<calc::PanelRefusal>(&computed)) {
            return JobPlanRefusal{JobPanelRefused{p, *refusal}};
        }
        calc::Panel& made = std::get<calc::Panel>(computed);
        JobPanelTable& table = result.panels.emplace_back();
        table.state = std::move(made.state);
        table.gapCount = made.gapCount;
        // Assigning through the base class fills the panel's figures and leaves stockMass and
        // stockPrice empty. The moves leave made.pieces alone, which the loop below still reads.
        static_cast<calc::PanelFigures&>(table.workshop) = std::move(made.figures);
        // Pieces are repeated copy by copy: a panel of 11 bars with quantity 3 adds 33 pieces, all
        // carrying the same panel index.
        for (std::int32_t copy = 0; copy < panel.quantity; ++copy) {
            for (const calc::PanelPiece& piece : made.pieces) {
                pieces[panel.profile].push_back({p, piece.bar, piece.cutLength, PieceSource::PanelBar, {}});
            }
        }
    }
    for (std::size_t g = 0; g < job.gates.size(); ++g) {
        const JobGate& gate = job.gates[g];
        const auto computed = calc::ComputeWholeGate(gate.input);
        if (const auto* refused = std::get_if<calc::GateRefused>(&computed)) {
            return JobPlanRefusal{JobGateRefused{g, *refused}};
        }
        // The reference points into result.gates and holds until the next gate is added, so it
        // must not outlive this round.
        const calc::WholeGate& whole = result.gates.emplace_back(std::get<calc::WholeGate>(computed));
        for (const bool frame : {true, false}) {
            const std::vector<GateMember> members = GateMembers(whole, frame);
            for (std::int32_t copy = 0; copy < gate.quantity; ++copy) {
                for (const GateMember& member : members) {
                    pieces[frame ? gate.frameProfile : gate.picketProfile].push_back(
                        {g, 0, member.cutLength, PieceSource::GateMember, member.name});
                }
            }
        }
    }
    // Lengths aren't checked here; PlanProfile refuses the bad ones.
    for (std::size_t i = 0; i < job.pieces.size(); ++i) {
        const JobLoosePiece& piece = job.pieces[i];
        for (std::int32_t copy = 0; copy < piece.quantity; ++copy) {
            pieces[piece.profile].push_back({i, 0, piece.length, PieceSource::LoosePiece, {}});
        }
    }
    // Each profile to plan has the planner's whole budget: the job's is their sum.
    const auto toPlan = static_cast<std::uint64_t>(std::count_if(pieces.begin(), pieces.end(), [](const auto& p) { return !p.empty(); }));
    std::uint64_t planned = 0;
    for (std::size_t profile = 0; profile < job.profiles.size(); ++profile) {
        // Unused profiles get no plan, so result.plans isn't parallel to Job::profiles;
        // ProfilePlan::profile tells which one a plan belongs to.
        if (pieces[profile].empty()) continue;
        cutting::PlanningProgress profileProgress;
        if (progress) {
            // The offset is captured by value while planned still counts the finished profiles, so
            // the increment must stay below. With three profiles to plan and a budget of B each,
            // the third reports 2B + spent out of 3B.
            profileProgress = [&progress, before = planned * cutting::kPlanningWorkBudget, toPlan](std::uint64_t spent, std::uint64_t budget) {
                progress(before + spent, toPlan * budget);
            };
        }
        ++planned;
        auto plan = PlanProfile(job, profile, pieces[profile], profileProgress);
        if (auto* refused = std::get_if<JobPieceRefused>(&plan)) return JobPlanRefusal{std::move(*refused)};
        result.plans.push_back(std::get<ProfilePlan>(std::move(plan)));
    }
    return result;
}

}  // namespace job
