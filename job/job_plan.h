// A job worked out: every panel's table, and per profile its pieces and the cutting plan.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/compute_command.h"
#include "calc/panel.h"
#include "calc/whole_gate.h"
#include "job/job.h"
#include "job/stock_plan.h"

namespace job {

struct JobPanelTable {
    calc::ComputeState state;
    std::int32_t gapCount = 0;
    WorkshopFigures workshop;  ///< with the mass and price per metre of the panel's profile
};

/// What a piece is cut for: a panel's bar, a gate's member, or a piece the job names itself.
enum class PieceSource { PanelBar, GateMember, LoosePiece };

struct JobPiece {
    std::size_t panel = 0;  ///< index into Job::panels (Job::gates, Job::pieces by source)
    std::int32_t bar = 0;
    double cutLength = 0;  ///< the exact length plus allowance
    PieceSource source = PieceSource::PanelBar;
    std::string member;    ///< a gate's member: "leaf 1 picket 3"
};

struct JobStockBar {
    double length = 0;
    bool leftover = false;
    std::vector<JobPiece> pieces;  ///< in cutting order
    double offcut = 0;             ///< the usable rest after the last cut (0 when less than a kerf was left)
};

struct ProfilePlan {
    std::size_t profile = 0;  ///< index into Job::profiles
    std::vector<JobPiece> pieces;       ///< every piece of the profile, in the job's order
    std::vector<JobStockBar> stockBars;
    std::int64_t newStockBarCount = 0;
    std::int64_t leftoversUsed = 0;
    std::int64_t lowerBound = 0;
    bool proven = false;
    double totalWaste = 0;              ///< bars cut into (new and leftover) minus the pieces
    std::optional<double> mass;         ///< of the new stock bars, kg
    std::optional<double> price;        ///< of the new stock bars
};

struct JobResult {
    std::vector<JobPanelTable> panels;  ///< parallel to Job::panels
    std::vector<calc::WholeGate> gates; ///< parallel to Job::gates
    std::vector<ProfilePlan> plans;     ///< the profiles that panels use, in the file's order
};

/// A piece of one gate as it is cut: "leaf 1 picket 3" at its cut length; a stile at its longer
/// edge, a rail at its length along its centre line, a picket at its length plus allowance.
struct GateMember {
    std::string name;
    double cutLength = 0;
};

/// The frame's members (stiles and rails) or the pickets of one gate, leaf by leaf.
std::vector<GateMember> GateMembers(const calc::WholeGate& gate, bool frame);

/// What one gate takes of a profile: the cut lengths of its members of that profile, summed,
/// and their mass and price from the profile's figures per metre (none without them).
struct GateMaterial {
    std::size_t profile = 0;  ///< index into Job::profiles
    double length = 0;        ///< mm
    std::optional<double> mass, price;
};

/// The frame's profile first, then the pickets' (one entry when they are the same profile).
std::vector<GateMaterial> GateMaterials(const Job& job, std::size_t gate, const calc::WholeGate& computed);

/// Told the planner's steps spent and the whole job's work budget (the planner's budget for each
/// profile to plan), on the planning thread, about a hundred times a profile and once more as each
/// profile's plan is done. It changes no plan.
using JobPlanningProgress = std::function<void(std::uint64_t spent, std::uint64_t budget)>;

/// A panel that cannot be computed (a refused circular arc, no gap count that keeps maxGap, a
/// rail too high).
struct JobPanelRefused {
    std::size_t panel = 0;  ///< index into Job::panels
    calc::PanelRefusal refusal;
};

/// A gate that cannot be made.
struct JobGateRefused {
    std::size_t gate = 0;  ///< index into Job::gates
    calc::GateRefused refused;
};

/// A piece that cannot be cut: not above 0, or longer than its profile's stock.
struct JobPieceRefused {
    JobPiece piece;
    PieceRefusalReason reason = PieceRefusalReason::NotAboveZero;
    std::size_t profile = 0;  ///< index into Job::profiles
};

/// Why a job cannot be planned: the first panel, gate or piece refused. Each front words it.
using JobPlanRefusal = std::variant<JobPanelRefused, JobGateRefused, JobPieceRefused>;

/// Computes every panel's table (a floating-point failure propagates as calc::FloatingPointError)
/// and plans each profile with PlanCutting.
std::variant<JobResult, JobPlanRefusal> PlanJob(const Job& job, std::string_view separator, const JobPlanningProgress& progress = {});

}  // namespace job
