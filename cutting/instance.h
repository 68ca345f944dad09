// The job as the planner sees it: lengths turned into exact integers, equal pieces grouped
// into one size with its count, equal leftovers into one class.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "cutting/planner.h"

namespace cutting {

__extension__ typedef __int128 Int128;

inline Int128 CeilDiv(Int128 a, Int128 b) { return a <= 0 ? 0 : (a + b - 1) / b; }

// Every double is an integer times a power of two, so with the smallest such power as the unit
// all lengths become integers and sums compare exactly. When the lengths span too many powers of
// two for 62-bit integers (a 1e-9 mm piece beside a 6 m bar), a coarser unit is taken and pieces
// are rounded up and bars down, so every plan still fits; the lower bound is then taken from
// pieces rounded down and bars up, so it still holds.
struct Units {
    int exponent = 0;
    bool exact = true;
    std::int64_t Up(double v) const;
    std::int64_t Down(double v) const;
};

Units ChooseUnits(const CuttingJob& job);

/// A size and how many pieces (or leftovers) have it.
struct SizeCount {
    std::int64_t size;
    std::int64_t count;
};

struct Instance {
    std::vector<std::int64_t> size;                 // distinct piece sizes (length + kerf), largest first
    std::vector<std::vector<std::size_t>> pieces;   // the job's pieces of each size, in the job's order
    std::int64_t capacity = 0;                      // stock length + kerf
    std::vector<std::int64_t> leftoverCapacity;     // distinct leftover sizes (+ kerf), smallest first
    std::vector<std::vector<std::size_t>> leftovers;
};

/// The job in units: the instance the plans are made for (pieces rounded up, bars down), what
/// the bound sees (pieces rounded down, bars up) and the pieces that fit a bar only alone.
struct SizedJob {
    Units units;
    Instance instance;
    std::vector<std::size_t> lonePieces;  // only with coarse units: a piece that fits the stock alone
    std::vector<SizeCount> boundItems;    // the pieces as the bound sees them, largest first
    std::int64_t boundCapacity = 0;
    std::vector<std::int64_t> boundLeftovers;
};

SizedJob SizeJob(const CuttingJob& job);

// One bar of a plan in terms of the instance: a leftover class or a new bar, and how many
// pieces of each size.
struct PlannedBar {
    std::optional<std::size_t> leftoverClass;                  // none: a new stock bar
    std::vector<std::pair<std::size_t, std::int64_t>> picks;  // (size index, count), largest first
};

std::vector<std::int64_t> Counts(const Instance& instance);
std::vector<std::int64_t> LeftoverCounts(const Instance& instance);
std::int64_t NewBars(const std::vector<PlannedBar>& plan);

/// The plan in terms of the job's pieces: equal pieces, and equal leftovers, in the job's order.
std::vector<CutBar> ToCutBars(const Instance& instance, const std::vector<PlannedBar>& plan);

}  // namespace cutting
