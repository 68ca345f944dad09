// The fewest new bars of a small job with whole-number lengths, by trying every plan:
// independent of the planner, for holding its plans and bounds against.
#pragma once

#include <cstddef>
#include <random>
#include <vector>

#include "cutting/planner.h"

namespace cutting_test {

// Whole-number lengths, so plain integer sums are exact. Every piece goes onto a bar opened
// before it or onto a new bar or unused leftover: every partition of the pieces is tried.
struct BruteForce {
    std::vector<long> pieces;
    long stock, kerf;
    std::vector<long> leftovers;
    std::vector<long> used;        // per open bar: pieces + kerfs so far
    std::vector<long> capacity;    // per open bar
    std::vector<bool> leftoverOpen;
    long best = 1 << 30;

    void Place(std::size_t i, long newBars) {
        if (newBars >= best) return;
        if (i == pieces.size()) {
            best = newBars;
            return;
        }
        for (std::size_t b = 0; b < used.size(); ++b) {
            if (used[b] + kerf + pieces[i] <= capacity[b]) {
                used[b] += kerf + pieces[i];
                Place(i + 1, newBars);
                used[b] -= kerf + pieces[i];
            }
        }
        for (std::size_t j = 0; j < leftovers.size(); ++j) {
            if (!leftoverOpen[j] && pieces[i] <= leftovers[j]) {
                leftoverOpen[j] = true;
                used.push_back(pieces[i]);
                capacity.push_back(leftovers[j]);
                Place(i + 1, newBars);
                used.pop_back();
                capacity.pop_back();
                leftoverOpen[j] = false;
            }
        }
        used.push_back(pieces[i]);
        capacity.push_back(stock);
        Place(i + 1, newBars + 1);
        used.pop_back();
        capacity.pop_back();
    }

    long Fewest() {
        leftoverOpen.assign(leftovers.size(), false);
        Place(0, 0);
        return best;
    }
};

// A small job as on a gate: few distinct lengths with repeats, a kerf or none, and with
// leftovers when asked (some longer than the stock); the same job for both.
struct SmallJob {
    cutting::CuttingJob job;
    BruteForce brute;
};

inline SmallJob RandomSmallJob(std::mt19937_64& random, bool withLeftovers, int mostPieces = 9) {
    auto uniform = [&](long low, long high) { return std::uniform_int_distribution<long>(low, high)(random); };
    const long stock = uniform(20, 120);
    const long kerf = uniform(0, 3) == 0 ? 0 : uniform(1, 6);
    SmallJob small{{{}, static_cast<double>(stock), static_cast<double>(kerf), {}}, {{}, stock, kerf, {}, {}, {}, {}}};
    const long shortest = uniform(1, stock / 2);
    for (long i = 0, count = uniform(1, mostPieces); i < count; ++i) {
        const long piece = i > 0 && uniform(0, 2) == 0 ? small.brute.pieces[static_cast<std::size_t>(uniform(0, i - 1))] : uniform(shortest, stock);
        small.brute.pieces.push_back(piece);
        small.job.pieces.push_back(static_cast<double>(piece));
    }
    for (long j = 0, count = withLeftovers ? uniform(1, 3) : 0; j < count; ++j) {
        const long leftover = uniform(1, stock * 3 / 2);
        small.brute.leftovers.push_back(leftover);
        small.job.leftovers.push_back(static_cast<double>(leftover));
    }
    return small;
}

}  // namespace cutting_test
