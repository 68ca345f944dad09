#include "cutting_planner.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <numeric>
#include <optional>

namespace formats {
namespace {

__extension__ typedef __int128 Int128;

// ---- Exact integer lengths ---------------------------------------------------------------
//
// Every double is an integer times a power of two, so with the smallest such power as the unit
// all lengths become integers and sums compare exactly. When the lengths span too many powers of
// two for 62-bit integers (a 1e-9 mm piece beside a 6 m bar), a coarser unit is taken and pieces
// are rounded up and bars down, so every plan still fits; the lower bound is then taken from
// pieces rounded down and bars up, so it still holds.

int LowestBit(double v) {  // the exponent of v's lowest set bit
    if (v == 0) return INT_MAX;
    int exponent = 0;
    const double fraction = std::frexp(v, &exponent);
    auto significand = static_cast<std::int64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    while (significand % 2 == 0) {
        significand /= 2;
        ++exponent;
    }
    return exponent;
}

int TopBit(double v) {  // v < 2^TopBit(v)
    if (v == 0) return INT_MIN;
    int exponent = 0;
    std::frexp(v, &exponent);
    return exponent;
}

struct Units {
    int exponent = 0;
    bool exact = true;
    std::int64_t Up(double v) const { return static_cast<std::int64_t>(std::ceil(std::ldexp(v, -exponent))); }
    std::int64_t Down(double v) const { return static_cast<std::int64_t>(std::floor(std::ldexp(v, -exponent))); }
};

Units ChooseUnits(const CuttingJob& job) {
    int lowest = std::min(LowestBit(job.stockLength), LowestBit(job.kerf));
    int top = std::max(TopBit(job.stockLength), TopBit(job.kerf));
    for (double p : job.pieces) lowest = std::min(lowest, LowestBit(p));
    for (double c : job.leftovers) {
        lowest = std::min(lowest, LowestBit(c));
        top = std::max(top, TopBit(c));
    }
    // A bar plus a kerf stays below 2^58, so a bar's filling plus one more piece stays below 2^60.
    const int coarsest = top + 1 - 58;
    if (lowest >= coarsest) return {lowest, true};
    return {coarsest, false};
}

// ---- The lower bound ------------------------------------------------------------------------

struct SizeCount {
    std::int64_t size;
    std::int64_t count;
};

Int128 CeilDiv(Int128 a, Int128 b) { return a <= 0 ? 0 : (a + b - 1) / b; }

// Martello and Toth's L2 for bars of capacity C; sizes sorted from the largest, none above C.
Int128 MartelloTothL2(const std::vector<SizeCount>& items, std::int64_t capacity) {
    std::vector<std::int64_t> alphas{0};
    for (const SizeCount& item : items) {
        if (2 * static_cast<Int128>(item.size) <= capacity) alphas.push_back(item.size);
    }
    Int128 best = 0;
    for (const std::int64_t alpha : alphas) {
        Int128 big = 0, middle = 0, middleSum = 0, smallSum = 0;
        for (const SizeCount& item : items) {
            if (item.size > capacity - alpha) {
                big += item.count;
            } else if (2 * static_cast<Int128>(item.size) > capacity) {
                middle += item.count;
                middleSum += static_cast<Int128>(item.size) * item.count;
            } else if (item.size >= alpha) {
                smallSum += static_cast<Int128>(item.size) * item.count;
            }
        }
        const Int128 roomInMiddle = middle * capacity - middleSum;
        best = std::max(best, big + middle + CeilDiv(smallSum - roomInMiddle, capacity));
    }
    return best;
}

// Fekete and Schepers' dual feasible functions u(k): a piece of x/C counts as x/C when (k+1)x/C is
// whole, else as floor((k+1)x/C)/k; no bar holds more than 1 of it. Strong where pieces are
// near a third or a quarter of the bar, where L2 sees only the continuous bound.
Int128 FeketeSchepers(const std::vector<SizeCount>& items, std::int64_t capacity) {
    Int128 best = 0;
    for (Int128 k = 1; k <= 20; ++k) {
        Int128 total = 0;  // in units of 1/(k(k+1))
        for (const SizeCount& item : items) {
            const Int128 scaled = (k + 1) * item.size;
            const Int128 value = scaled % capacity == 0 ? scaled / capacity * k : scaled / capacity * (k + 1);
            total += value * item.count;
        }
        best = std::max(best, CeilDiv(total, k * (k + 1)));
    }
    return best;
}

// No plan needs fewer new bars: a leftover holds at most what a new bar holds when it is not
// longer (and a longer one at most what next-fit puts into 2·length/C + 1 bars).
std::int64_t LowerBound(std::vector<SizeCount> items, std::int64_t capacity, const std::vector<std::int64_t>& leftovers) {
    std::sort(items.begin(), items.end(), [](const SizeCount& a, const SizeCount& b) { return a.size > b.size; });
    if (items.empty()) return 0;
    const std::int64_t smallest = items.back().size;
    Int128 total = 0, leftoverRoom = 0, leftoverBars = 0;
    for (const SizeCount& item : items) total += static_cast<Int128>(item.size) * item.count;
    for (const std::int64_t c : leftovers) {
        if (c < smallest) continue;
        leftoverRoom += c;
        leftoverBars += c <= capacity ? 1 : 2 * static_cast<Int128>(c) / capacity + 1;
    }
    const Int128 continuous = CeilDiv(total - leftoverRoom, capacity);
    const Int128 l2 = std::max(MartelloTothL2(items, capacity), FeketeSchepers(items, capacity)) - leftoverBars;
    return static_cast<std::int64_t>(std::max<Int128>({continuous, l2, 0}));
}

// ---- The instance the search works on ---------------------------------------------------------

struct Instance {
    std::vector<std::int64_t> size;                 // distinct piece sizes (length + kerf), largest first
    std::vector<std::vector<std::size_t>> pieces;   // the job's pieces of each size, in the job's order
    std::int64_t capacity = 0;                      // stock length + kerf
    std::vector<std::int64_t> leftoverCapacity;     // distinct leftover sizes (+ kerf), smallest first
    std::vector<std::vector<std::size_t>> leftovers;
};

// One bar of a plan in terms of the instance: a leftover class or a new bar, and how many
// pieces of each size.
struct PlannedBar {
    int leftoverClass = -1;
    std::vector<std::pair<std::size_t, std::int64_t>> picks;  // (size index, count), largest first
};

std::vector<std::int64_t> Counts(const Instance& instance) {
    std::vector<std::int64_t> counts;
    for (const auto& list : instance.pieces) counts.push_back(static_cast<std::int64_t>(list.size()));
    return counts;
}

std::vector<std::int64_t> LeftoverCounts(const Instance& instance) {
    std::vector<std::int64_t> counts;
    for (const auto& list : instance.leftovers) counts.push_back(static_cast<std::int64_t>(list.size()));
    return counts;
}

// First-fit decreasing: the shortest leftovers first, then new bars in the order they are opened.
std::vector<PlannedBar> FirstFitDecreasing(const Instance& instance) {
    struct OpenBar {
        int leftoverClass;
        std::int64_t room;
        int planIndex;  // -1 until the first piece
    };
    std::vector<OpenBar> open;
    for (std::size_t j = 0; j < instance.leftoverCapacity.size(); ++j) {
        for (std::size_t k = 0; k < instance.leftovers[j].size(); ++k) {
            open.push_back({static_cast<int>(j), instance.leftoverCapacity[j], -1});
        }
    }
    std::vector<PlannedBar> plan;
    for (std::size_t t = 0; t < instance.size.size(); ++t) {
        for (std::size_t n = 0; n < instance.pieces[t].size(); ++n) {
            auto bar = std::find_if(open.begin(), open.end(), [&](const OpenBar& b) { return b.room >= instance.size[t]; });
            if (bar == open.end()) bar = open.insert(open.end(), OpenBar{-1, instance.capacity, -1});
            if (bar->planIndex < 0) {
                bar->planIndex = static_cast<int>(plan.size());
                plan.push_back({bar->leftoverClass, {}});
            }
            bar->room -= instance.size[t];
            auto& picks = plan[static_cast<std::size_t>(bar->planIndex)].picks;
            if (!picks.empty() && picks.back().first == t) {
                ++picks.back().second;
            } else {
                picks.emplace_back(t, 1);
            }
        }
    }
    return plan;
}

std::int64_t NewBars(const std::vector<PlannedBar>& plan) {
    return std::count_if(plan.begin(), plan.end(), [](const PlannedBar& bar) { return bar.leftoverClass < 0; });
}

// ---- The exact search ---------------------------------------------------------------------------

class Search {
public:
    /// childLimit and fillingLimit, when given, make the search a heuristic: only the fullest
    /// childLimit fillings of each bar are tried, from the first fillingLimit steps of looking.
    Search(const Instance& instance, std::int64_t newBarLimit, std::uint64_t& work, std::uint64_t budget,
           std::size_t childLimit = SIZE_MAX, std::uint64_t fillingLimit = UINT64_MAX)
        : instance_(instance), count_(Counts(instance)), leftoverCount_(LeftoverCounts(instance)),
          newBarLimit_(newBarLimit), work_(work), budget_(budget), childLimit_(childLimit), fillingLimit_(fillingLimit) {
        Int128 room = static_cast<Int128>(newBarLimit) * instance.capacity;
        for (std::size_t j = 0; j < leftoverCount_.size(); ++j) room += static_cast<Int128>(instance.leftoverCapacity[j]) * leftoverCount_[j];
        for (std::size_t t = 0; t < count_.size(); ++t) room -= static_cast<Int128>(instance.size[t]) * count_[t];
        allowedWaste_ = room;
    }

    /// A plan with at most newBarLimit new bars, if there is one and the budget lasts.
    std::optional<std::vector<PlannedBar>> Run() {
        if (allowedWaste_ < 0) return std::nullopt;
        if (Solve()) return path_;
        return std::nullopt;
    }

    bool OutOfWork() const { return outOfWork_; }

private:
    struct Completion {
        std::vector<std::pair<std::size_t, std::int64_t>> picks;
        std::int64_t slack;
    };

    bool Spend() {
        if (++work_ > budget_) outOfWork_ = true;
        return !outOfWork_;
    }

    bool Solve() {
        if (!Spend()) return false;
        std::size_t first = 0;
        while (first < count_.size() && count_[first] == 0) ++first;
        if (first == count_.size()) return true;
        std::size_t last = count_.size() - 1;
        while (count_[last] == 0) --last;
        Int128 dead = 0;  // leftovers too short for every piece left
        for (std::size_t j = 0; j < leftoverCount_.size(); ++j) {
            if (instance_.leftoverCapacity[j] < instance_.size[last]) dead += static_cast<Int128>(instance_.leftoverCapacity[j]) * leftoverCount_[j];
        }
        const Int128 slackLimit = allowedWaste_ - waste_ - dead;
        if (slackLimit < 0) return false;
        for (std::size_t j = 0; j < leftoverCount_.size(); ++j) {
            if (leftoverCount_[j] > 0 && instance_.leftoverCapacity[j] >= instance_.size[first]) {
                if (TryBar(first, static_cast<int>(j), slackLimit)) return true;
                if (outOfWork_) return false;
            }
        }
        if (newBars_ < newBarLimit_) return TryBar(first, -1, slackLimit);
        return false;
    }

    // The bar of the longest piece left: every undominated filling, fullest first.
    bool TryBar(std::size_t first, int leftoverClass, Int128 slackLimit) {
        const std::int64_t capacity = leftoverClass < 0 ? instance_.capacity : instance_.leftoverCapacity[static_cast<std::size_t>(leftoverClass)];
        --count_[first];
        std::vector<Completion> completions;
        Enumerate(first, capacity - instance_.size[first], slackLimit, completions);
        std::stable_sort(completions.begin(), completions.end(),
                         [](const Completion& a, const Completion& b) { return a.slack < b.slack; });
        if (completions.size() > childLimit_) completions.resize(childLimit_);
        bool found = false;
        for (Completion& completion : completions) {
            if (outOfWork_) break;
            for (const auto& [t, n] : completion.picks) count_[t] -= n;
            waste_ += completion.slack;
            if (leftoverClass < 0) {
                ++newBars_;
            } else {
                --leftoverCount_[static_cast<std::size_t>(leftoverClass)];
            }
            PlannedBar bar{leftoverClass, {{first, 1}}};
            for (const auto& [t, n] : completion.picks) {
                if (t == first) {
                    bar.picks[0].second += n;
                } else {
                    bar.picks.emplace_back(t, n);
                }
            }
            path_.push_back(std::move(bar));
            found = Solve();
            if (found) break;
            path_.pop_back();
            if (leftoverClass < 0) {
                --newBars_;
            } else {
                ++leftoverCount_[static_cast<std::size_t>(leftoverClass)];
            }
            waste_ -= completion.slack;
            for (const auto& [t, n] : completion.picks) count_[t] += n;
        }
        if (!found) ++count_[first];
        return found;
    }

    void Enumerate(std::size_t first, std::int64_t room, Int128 slackLimit, std::vector<Completion>& out) {
        // What all pieces from each size on could fill, to give up early on fillings that cannot
        // get full enough.
        suffix_.assign(count_.size() + 1, 0);
        for (std::size_t t = count_.size(); t-- > first;) suffix_[t] = suffix_[t + 1] + static_cast<Int128>(instance_.size[t]) * count_[t];
        chosen_.assign(count_.size(), 0);
        fillingSteps_ = 0;
        EnumerateFrom(first, first, room, slackLimit, out);
    }

    void EnumerateFrom(std::size_t first, std::size_t t, std::int64_t room, Int128 slackLimit, std::vector<Completion>& out) {
        if (!Spend() || ++fillingSteps_ > fillingLimit_) return;
        if (room - suffix_[t] > slackLimit) return;
        while (t < count_.size() && (count_[t] == 0 || instance_.size[t] > room)) ++t;
        if (t == count_.size()) {
            if (Undominated(first, room)) {
                Completion completion{{}, room};
                for (std::size_t u = first; u < count_.size(); ++u) {
                    if (chosen_[u] > 0) completion.picks.emplace_back(u, chosen_[u]);
                }
                out.push_back(std::move(completion));
            }
            return;
        }
        const std::int64_t most = std::min(count_[t], room / instance_.size[t]);
        for (std::int64_t n = most; n >= 0 && !outOfWork_ && fillingSteps_ <= fillingLimit_; --n) {
            const std::int64_t rest = room - n * instance_.size[t];
            // With a piece of this size left over, the bar must end up with less room than it takes.
            if (n < count_[t] && rest - suffix_[t + 1] >= instance_.size[t]) break;
            chosen_[t] = n;
            EnumerateFrom(first, t + 1, rest, slackLimit, out);
        }
        chosen_[t] = 0;
    }

    // A filling is dominated when a piece left over still fits into its rest, or fits in place of
    // a shorter piece of the filling: the other filling is at least as good for every plan.
    bool Undominated(std::size_t first, std::int64_t slack) const {
        std::int64_t shorterChosen = -1;  // the longest chosen piece shorter than size t
        for (std::size_t t = count_.size(); t-- > first;) {
            if (count_[t] > chosen_[t]) {
                if (instance_.size[t] <= slack) return false;
                if (shorterChosen >= 0 && slack + shorterChosen >= instance_.size[t]) return false;
            }
            if (chosen_[t] > 0) shorterChosen = instance_.size[t];
        }
        return true;
    }

    const Instance& instance_;
    std::vector<std::int64_t> count_;
    std::vector<std::int64_t> leftoverCount_;
    std::int64_t newBarLimit_;
    std::int64_t newBars_ = 0;
    Int128 allowedWaste_ = 0;
    Int128 waste_ = 0;
    std::uint64_t& work_;
    std::uint64_t budget_;
    bool outOfWork_ = false;
    std::size_t childLimit_;
    std::uint64_t fillingLimit_;
    std::uint64_t fillingSteps_ = 0;
    std::vector<PlannedBar> path_;
    std::vector<Int128> suffix_;
    std::vector<std::int64_t> chosen_;
};

// ---- Local search: emptying the emptiest bars ----------------------------------------------------
//
// The emptiest new bars are taken apart and their pieces pushed into the other bars, each swap
// making a bar fuller and handing back shorter pieces, until the loose pieces fit the gaps
// (after Falkenauer, and Levine and Ducatelle). It finds plans that meet the lower bound where
// first-fit decreasing leaves a few bars too many; it proves nothing by itself.

class LocalSearch {
public:
    LocalSearch(const Instance& instance, const std::vector<PlannedBar>& start, std::uint64_t& work, std::uint64_t budget)
        : instance_(instance), work_(work), budget_(budget) {
        std::vector<int> usedLeftovers(instance.leftoverCapacity.size(), 0);
        for (const PlannedBar& planned : start) {
            Bar bar{planned.leftoverClass, CapacityOf(planned.leftoverClass), 0, {}};
            for (const auto& [t, n] : planned.picks) {
                for (std::int64_t k = 0; k < n; ++k) Put(bar, t);
            }
            if (planned.leftoverClass >= 0) ++usedLeftovers[static_cast<std::size_t>(planned.leftoverClass)];
            bars_.push_back(std::move(bar));
        }
        // Unused leftovers take part too: a swap may fill one.
        for (std::size_t j = 0; j < usedLeftovers.size(); ++j) {
            for (auto k = static_cast<std::size_t>(usedLeftovers[j]); k < instance.leftovers[j].size(); ++k) {
                bars_.push_back({static_cast<int>(j), instance.leftoverCapacity[j], 0, {}});
            }
        }
    }

    /// The plan with the fewest new bars found, once it has target new bars or the work runs out.
    std::vector<PlannedBar> Run(std::int64_t target) {
        std::vector<Bar> best = bars_;
        std::int64_t bestCount = NewBarCount(bars_);
        for (std::uint64_t round = 0; bestCount > target && work_ < budget_; ++round) {
            std::vector<std::size_t> loose = TakeApartEmptiest(1 + round % 3);
            if (loose.empty()) break;
            while (!loose.empty() && work_ < budget_) {
                bool improved = false;
                for (Bar& bar : bars_) improved = Improve(bar, loose) || improved;
                if (!improved) break;
            }
            Reinsert(loose);
            const std::int64_t count = NewBarCount(bars_);
            if (count < bestCount) {
                best = bars_;
                bestCount = count;
            } else if (count > bestCount + 1) {
                bars_ = best;  // drifted too far: back to the best plan
            }
        }
        return ToPlan(best);
    }

private:
    struct Bar {
        int leftoverClass;
        std::int64_t capacity;
        std::int64_t fill;
        std::vector<std::size_t> items;  // size indexes
    };

    std::int64_t CapacityOf(int leftoverClass) const {
        return leftoverClass < 0 ? instance_.capacity : instance_.leftoverCapacity[static_cast<std::size_t>(leftoverClass)];
    }

    std::int64_t SizeOf(std::size_t t) const { return instance_.size[t]; }

    void Put(Bar& bar, std::size_t t) {
        bar.items.push_back(t);
        bar.fill += SizeOf(t);
    }

    static std::int64_t NewBarCount(const std::vector<Bar>& bars) {
        return std::count_if(bars.begin(), bars.end(), [](const Bar& b) { return b.leftoverClass < 0 && !b.items.empty(); });
    }

    std::vector<std::size_t> TakeApartEmptiest(std::uint64_t count) {
        std::vector<std::size_t> newBars;
        for (std::size_t b = 0; b < bars_.size(); ++b) {
            if (bars_[b].leftoverClass < 0 && !bars_[b].items.empty()) newBars.push_back(b);
        }
        std::stable_sort(newBars.begin(), newBars.end(), [&](std::size_t a, std::size_t b) { return bars_[a].fill < bars_[b].fill; });
        newBars.resize(std::min<std::size_t>(newBars.size(), count));
        std::vector<std::size_t> loose;
        for (const std::size_t b : newBars) {
            loose.insert(loose.end(), bars_[b].items.begin(), bars_[b].items.end());
            bars_[b].items.clear();
            bars_[b].fill = 0;
        }
        std::erase_if(bars_, [](const Bar& b) { return b.leftoverClass < 0 && b.items.empty(); });
        return loose;
    }

    // The swap of up to two pieces of the bar for up to two loose pieces that fills the bar most.
    bool Improve(Bar& bar, std::vector<std::size_t>& loose) {
        const std::int64_t room = bar.capacity - bar.fill;
        std::int64_t bestGain = 0;
        std::array<std::size_t, 2> out{}, in{};
        std::size_t outCount = 0, inCount = 0;
        const std::size_t n = bar.items.size(), m = loose.size();
        auto consider = [&](std::int64_t removed, std::int64_t added, std::size_t o, std::size_t o1, std::size_t o2,
                            std::size_t i, std::size_t i1, std::size_t i2) {
            const std::int64_t gain = added - removed;
            if (gain > bestGain && gain <= room) {
                bestGain = gain;
                outCount = o;
                out = {o1, o2};
                inCount = i;
                in = {i1, i2};
            }
        };
        work_ += 1 + (n + 1) * (n + 1) * (m + 1) * (m + 1) / 4;
        for (std::size_t i = 0; i < m; ++i) {
            const std::int64_t y = SizeOf(loose[i]);
            consider(0, y, 0, 0, 0, 1, i, 0);
            for (std::size_t i2 = i + 1; i2 < m; ++i2) {
                const std::int64_t y2 = y + SizeOf(loose[i2]);
                consider(0, y2, 0, 0, 0, 2, i, i2);
                for (std::size_t o = 0; o < n; ++o) {
                    const std::int64_t x = SizeOf(bar.items[o]);
                    consider(x, y2, 1, o, 0, 2, i, i2);
                    for (std::size_t o2 = o + 1; o2 < n; ++o2) consider(x + SizeOf(bar.items[o2]), y2, 2, o, o2, 2, i, i2);
                }
            }
            for (std::size_t o = 0; o < n; ++o) {
                const std::int64_t x = SizeOf(bar.items[o]);
                consider(x, y, 1, o, 0, 1, i, 0);
                for (std::size_t o2 = o + 1; o2 < n; ++o2) consider(x + SizeOf(bar.items[o2]), y, 2, o, o2, 1, i, 0);
            }
        }
        if (bestGain == 0) return false;
        std::vector<std::size_t> takenIn, takenOut;
        for (std::size_t k = 0; k < inCount; ++k) takenIn.push_back(loose[in[k]]);
        for (std::size_t k = 0; k < outCount; ++k) takenOut.push_back(bar.items[out[k]]);
        for (std::size_t k = inCount; k-- > 0;) loose.erase(loose.begin() + static_cast<std::ptrdiff_t>(in[k]));
        for (std::size_t k = outCount; k-- > 0;) {
            bar.fill -= SizeOf(bar.items[out[k]]);
            bar.items.erase(bar.items.begin() + static_cast<std::ptrdiff_t>(out[k]));
        }
        for (const std::size_t t : takenIn) Put(bar, t);
        loose.insert(loose.end(), takenOut.begin(), takenOut.end());
        return true;
    }

    // The loose pieces, longest first, each into the first bar that holds it, else a new bar.
    void Reinsert(std::vector<std::size_t>& loose) {
        std::stable_sort(loose.begin(), loose.end());
        for (const std::size_t t : loose) {
            ++work_;
            auto bar = std::find_if(bars_.begin(), bars_.end(), [&](const Bar& b) { return b.capacity - b.fill >= SizeOf(t); });
            if (bar == bars_.end()) bar = bars_.insert(bars_.end(), Bar{-1, instance_.capacity, 0, {}});
            Put(*bar, t);
        }
        loose.clear();
    }

    // Bars in a fixed order: by their longest piece, then the next, and so on.
    static std::vector<PlannedBar> ToPlan(std::vector<Bar> bars) {
        std::erase_if(bars, [](const Bar& b) { return b.items.empty(); });
        for (Bar& bar : bars) std::sort(bar.items.begin(), bar.items.end());
        std::stable_sort(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) {
            if (a.items != b.items) return a.items < b.items;
            return a.leftoverClass > b.leftoverClass;
        });
        std::vector<PlannedBar> plan;
        for (const Bar& bar : bars) {
            PlannedBar planned{bar.leftoverClass, {}};
            for (const std::size_t t : bar.items) {
                if (!planned.picks.empty() && planned.picks.back().first == t) {
                    ++planned.picks.back().second;
                } else {
                    planned.picks.emplace_back(t, 1);
                }
            }
            plan.push_back(std::move(planned));
        }
        return plan;
    }

    const Instance& instance_;
    std::uint64_t& work_;
    std::uint64_t budget_;
    std::vector<Bar> bars_;
};

// ---- The linear relaxation (Gilmore and Gomory) ------------------------------------------------
//
// The cutting-stock linear program over cutting patterns: minimise the new bars subject to every
// size's count, each leftover class used at most as often as it is there. Patterns enter by
// column generation, each found by an exact knapsack on the duals (or where that takes too long,
// on a grid that proves it fits). Its optimum, rounded up, is the strongest bound here (it sees,
// for instance, that pieces just above a fifth of the bar go only four to a bar), and the dive
// below rounds its solution into a plan that usually meets it.
// Arithmetic is IEEE double throughout, the same on every processor.

class LinearRelaxation {
public:
    using Pattern = std::pair<int, std::vector<std::int64_t>>;  // (leftover class or -1, count of each size)

    /// pool: patterns to start from (counts above a size's demand are cut down to it).
    LinearRelaxation(const Instance& instance, std::uint64_t& work, std::uint64_t budget, const std::vector<Pattern>& pool = {})
        : instance_(instance), types_(instance.size.size()), rows_(types_ + instance.leftoverCapacity.size()),
          work_(work), budget_(budget) {
        demand_ = Counts(instance);
        available_ = LeftoverCounts(instance);
        // Surplus columns of the size rows, slack columns of the leftover rows.
        for (std::size_t r = 0; r < rows_; ++r) {
            columns_.push_back(Column{0.0, {{r, r < types_ ? -1.0 : 1.0}}, -1, {}});
            basic_.push_back(0);
            entries_ += 1;
        }
        // A start that cuts every size on bars of its own.
        basis_.assign(rows_, 0);
        inverse_.assign(rows_ * rows_, 0.0);
        value_.assign(rows_, 0.0);
        for (std::size_t i = 0; i < types_; ++i) {
            std::vector<std::int64_t> counts(types_, 0);
            counts[i] = std::min(demand_[i], instance.capacity / instance.size[i]);
            basis_[i] = AddPattern(-1, counts);
            inverse_[i * rows_ + i] = 1.0 / static_cast<double>(counts[i]);
            value_[i] = static_cast<double>(demand_[i]) / static_cast<double>(counts[i]);
        }
        for (std::size_t r = types_; r < rows_; ++r) {
            basis_[r] = r;
            inverse_[r * rows_ + r] = 1.0;
            value_[r] = static_cast<double>(available_[r - types_]);
        }
        for (const std::size_t q : basis_) basic_[q] = 1;
        // The continuous bound's duals (each piece worth its share of a bar) start the smoothing.
        center_.assign(rows_, 0.0);
        for (std::size_t i = 0; i < types_; ++i) center_[i] = static_cast<double>(instance.size[i]) / static_cast<double>(instance.capacity);
        for (const auto& [leftoverClass, counts] : pool) {
            std::vector<std::int64_t> capped(types_, 0);
            for (std::size_t i = 0; i < types_; ++i) capped[i] = std::min(counts[i], demand_[i]);
            if (std::any_of(capped.begin(), capped.end(), [](std::int64_t n) { return n > 0; })) AddPattern(leftoverClass, capped);
        }
    }

    /// The new bars the current solution takes.
    double Objective() const {
        double sum = 0;
        for (std::size_t r = 0; r < rows_; ++r) sum += columns_[basis_[r]].cost * value_[r];
        return sum;
    }

    /// No plan of what is left takes fewer new bars (from the duals of every pricing so far).
    double Bound() const { return bestBound_; }

    void SetBudget(std::uint64_t budget) { budget_ = budget; }

    /// Solves the relaxation as far as needed: until it is solved (as far as pricing sees
    /// patterns), or its value is at most goal, or its bound is above goal. False when the
    /// work ran out first.
    bool Solve(double goal) {
        for (;;) {
            if (work_ > budget_) return false;
            const std::vector<double> duals = Duals();
            std::size_t entering = SIZE_MAX;
            double best = -1e-9;
            for (std::size_t q = 0; q < columns_.size(); ++q) {
                const double reduced = columns_[q].cost - Dot(duals, columns_[q]);
                if (reduced < best && !IsBasic(q)) {
                    best = reduced;
                    entering = q;
                    if (degenerate_ > kBlandAfter) break;  // Bland's rule: the first that improves
                }
            }
            work_ += (entries_ + rows_ * rows_) / 32 + 1;
            if (entering == SIZE_MAX) {
                if (Objective() <= goal + 1e-9) return true;
                if (!PriceNewPatterns(duals)) return true;
                if (bestBound_ >= Objective() - 1e-9 || bestBound_ > goal + 1e-6) return true;
                continue;
            }
            if (!Pivot(entering)) return false;
        }
    }

    /// The patterns the solution uses, and how many bars of each (fractions too), most first.
    std::vector<std::pair<std::size_t, double>> UsedPatterns() const {
        std::vector<std::pair<std::size_t, double>> used;
        for (std::size_t r = 0; r < rows_; ++r) {
            if (basis_[r] >= rows_ && value_[r] > 1e-9) used.emplace_back(basis_[r], value_[r]);
        }
        std::stable_sort(used.begin(), used.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        return used;
    }

    /// One bar cut by a pattern, no size more often than is still wanted; none when nothing
    /// of it is wanted or its leftover is gone.
    std::optional<PlannedBar> Cut(std::size_t columnIndex) const {
        const Column& column = columns_[columnIndex];
        if (column.leftoverClass >= 0 && available_[static_cast<std::size_t>(column.leftoverClass)] == 0) return std::nullopt;
        PlannedBar bar{column.leftoverClass, {}};
        for (std::size_t i = 0; i < types_; ++i) {
            const std::int64_t n = std::min(column.counts[i], demand_[i]);
            if (n > 0) bar.picks.emplace_back(i, n);
        }
        if (bar.picks.empty()) return std::nullopt;
        return bar;
    }

    /// A bar cut (sign 1) or put back (sign -1): what is left to cut changes, and with it the
    /// bound. The basis is kept for Reoptimize.
    void Change(const PlannedBar& bar, std::int64_t sign) {
        for (const auto& [t, n] : bar.picks) demand_[t] -= sign * n;
        if (bar.leftoverClass >= 0) available_[static_cast<std::size_t>(bar.leftoverClass)] -= sign;
        bestBound_ = 0;
    }

    const std::vector<std::int64_t>& Demand() const { return demand_; }
    const std::vector<std::int64_t>& Available() const { return available_; }

    /// Solves again after a Change, from the basis there is: its values recomputed, made
    /// feasible by the dual simplex (or where that stalls, from one size per bar), then
    /// Solve(goal). False when that fails or the work ran out.
    bool Reoptimize(double goal) {
        if (!Refactor()) return false;
        if (!DualSimplex()) {
            // Stalled among many equal reduced costs: back to the start that cuts each size on
            // bars of its own, feasible for any demand, and on by the primal simplex.
            for (const std::size_t q : basis_) basic_[q] = 0;
            for (std::size_t r = 0; r < rows_; ++r) basis_[r] = r < types_ ? rows_ + r : r;
            for (const std::size_t q : basis_) basic_[q] = 1;
            if (!Refactor()) return false;
        }
        return Solve(goal);
    }

private:
    struct Column {
        double cost;
        std::vector<std::pair<std::size_t, double>> a;  // the nonzero entries (row, value), by row
        int leftoverClass;                  // -1: a new bar; slack and surplus columns have no counts
        std::vector<std::int64_t> counts;
    };

    // A column is a pattern of a few sizes: only its nonzero entries take part.
    static double Dot(const std::vector<double>& x, const Column& column) { return Dot(x.data(), column); }

    static double Dot(const double* x, const Column& column) {
        double sum = 0;
        for (const auto& [row, value] : column.a) sum += x[row] * value;
        return sum;
    }

    bool IsBasic(std::size_t q) const { return basic_[q] != 0; }

    std::size_t AddPattern(int leftoverClass, const std::vector<std::int64_t>& counts) {
        Column column{leftoverClass < 0 ? 1.0 : 0.0, {}, leftoverClass, counts};
        for (std::size_t i = 0; i < types_; ++i) {
            if (counts[i] != 0) column.a.emplace_back(i, static_cast<double>(counts[i]));
        }
        if (leftoverClass >= 0) column.a.emplace_back(types_ + static_cast<std::size_t>(leftoverClass), 1.0);
        entries_ += column.a.size();
        columns_.push_back(std::move(column));
        basic_.push_back(0);
        return columns_.size() - 1;
    }

    std::vector<double> Duals() const {
        std::vector<double> duals(rows_, 0.0);
        for (std::size_t r = 0; r < rows_; ++r) {
            const double cost = columns_[basis_[r]].cost;
            if (cost == 0) continue;
            for (std::size_t k = 0; k < rows_; ++k) duals[k] += cost * inverse_[r * rows_ + k];
        }
        return duals;
    }

    // The pattern of the largest dual value for a bar of the given capacity (an exact bounded
    // knapsack, by branch and bound), as (value, counts).
    // The most a bar of this capacity can be worth, from above: sizes rounded down and the
    // capacity up onto a grid of about 4096 cells, then a 0/1 knapsack over the copies.
    double KnapsackUpperBound(const std::vector<double>& duals, std::int64_t capacity) {
        const std::int64_t cell = std::max<std::int64_t>(1, capacity / 4096);
        const auto cells = static_cast<std::size_t>((capacity + cell - 1) / cell);
        std::vector<double> best(cells + 1, 0.0);
        for (std::size_t i = 0; i < types_; ++i) {
            if (duals[i] <= 0 || instance_.size[i] > capacity) continue;
            const auto weight = static_cast<std::size_t>(instance_.size[i] / cell);
            const std::int64_t copies = std::min(demand_[i], capacity / instance_.size[i]);
            for (std::int64_t n = 0; n < copies; ++n) {
                work_ += cells / 32 + 1;
                if (weight == 0) {
                    for (double& b : best) b += duals[i];
                    continue;
                }
                for (std::size_t c = cells; c >= weight; --c) best[c] = std::max(best[c], best[c - weight] + duals[i]);
            }
        }
        return best[cells] * (1 + 1e-12) + 1e-12;
    }

    // The pattern of the largest dual value among those a grid proves to fit: sizes rounded up
    // and the capacity down onto about 2048 cells, a 0/1 knapsack over the copies. It misses
    // only patterns within a few cells of full, and needs no search.
    std::pair<double, std::vector<std::int64_t>> GridKnapsack(const std::vector<double>& duals, std::int64_t capacity) {
        const std::int64_t cell = std::max<std::int64_t>(1, capacity / 2048);
        const auto cells = static_cast<std::size_t>(capacity / cell);
        std::vector<std::size_t> copyOf, weightOf;
        for (std::size_t i = 0; i < types_; ++i) {
            if (duals[i] <= 1e-12 || instance_.size[i] > capacity) continue;
            const auto weight = static_cast<std::size_t>((instance_.size[i] + cell - 1) / cell);
            if (weight > cells) continue;
            for (std::int64_t n = std::min(demand_[i], capacity / instance_.size[i]); n > 0; --n) {
                copyOf.push_back(i);
                weightOf.push_back(weight);
            }
        }
        std::vector<double> best(cells + 1, 0.0);
        std::vector<std::vector<bool>> taken(copyOf.size(), std::vector<bool>(cells + 1, false));
        for (std::size_t k = 0; k < copyOf.size(); ++k) {
            work_ += cells / 32 + 1;
            const double value = duals[copyOf[k]];
            for (std::size_t c = cells; c >= weightOf[k]; --c) {
                if (best[c - weightOf[k]] + value > best[c]) {
                    best[c] = best[c - weightOf[k]] + value;
                    taken[k][c] = true;
                }
            }
        }
        std::vector<std::int64_t> counts(types_, 0);
        std::size_t c = cells;
        for (std::size_t k = copyOf.size(); k-- > 0;) {
            if (taken[k][c]) {
                ++counts[copyOf[k]];
                c -= weightOf[k];
            }
        }
        double value = 0;
        for (std::size_t i = 0; i < types_; ++i) value += static_cast<double>(counts[i]) * duals[i];
        return {value, counts};
    }

    // The pattern of the largest dual value for a bar of the given capacity, exactly: a bounded
    // knapsack by depth-first branch and bound on the exact integer sizes, the sizes taken by
    // value per length, each node bounded by the fractional knapsack. Empty when it takes more
    // than nodeLimit nodes (the grids answer then).
    std::optional<std::pair<double, std::vector<std::int64_t>>> ExactKnapsack(const std::vector<double>& duals, std::int64_t capacity) {
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < types_; ++i) {
            if (duals[i] > 1e-12 && instance_.size[i] <= capacity) order.push_back(i);
        }
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return duals[a] / static_cast<double>(instance_.size[a]) > duals[b] / static_cast<double>(instance_.size[b]);
        });
        KnapsackState state{duals, order, std::vector<std::int64_t>(types_, 0), std::vector<std::int64_t>(types_, 0), -1.0, 0,
                            std::max<std::int64_t>(1, capacity / 2048), {}, {}, {}};
        // From each place in the order on, the most the sizes there can be worth in every room:
        // a 0/1 knapsack over the copies with sizes rounded down onto a grid, so from above.
        const auto cells = static_cast<std::size_t>(capacity / state.cell);
        state.suffixBound.assign(order.size() + 1, std::vector<double>(cells + 1, 0.0));
        for (std::size_t m = order.size(); m-- > 0;) {
            std::vector<double>& best = state.suffixBound[m];
            best = state.suffixBound[m + 1];
            const std::size_t i = order[m];
            const auto weight = static_cast<std::size_t>(instance_.size[i] / state.cell);
            for (std::int64_t n = std::min(demand_[i], capacity / instance_.size[i]); n > 0; --n) {
                work_ += cells / 32 + 1;
                if (weight == 0) {
                    for (double& b : best) b += duals[i];
                    continue;
                }
                for (std::size_t c = cells; c >= weight; --c) best[c] = std::max(best[c], best[c - weight] + duals[i]);
            }
        }
        state.dominators.resize(order.size());
        for (std::size_t m = 0; m < order.size(); ++m) {
            for (std::size_t q = 0; q < m; ++q) {
                if (instance_.size[order[q]] <= instance_.size[order[m]] && duals[order[q]] >= duals[order[m]]) state.dominators[m].push_back(order[q]);
            }
        }
        work_ += order.size() * order.size() / 32;
        KnapsackFrom(state, 0, capacity, 0.0);
        work_ += state.nodes + 1;
        if (state.nodes > kKnapsackNodeLimit) return std::nullopt;
        runnersUp_ = std::move(state.runnersUp);
        double value = 0;
        for (std::size_t i = 0; i < types_; ++i) value += static_cast<double>(state.best[i]) * duals[i];
        return std::pair{value, state.best};
    }

    static constexpr std::uint64_t kKnapsackNodeLimit = 1'000'000;
    // Patterns worth at most this much more than the best found are not looked for: the search
    // then ends in a few nodes where the duals make many patterns worth the same, and the value
    // it returns is the largest to within this.
    static constexpr double kKnapsackTie = 1e-6;

    struct KnapsackState {
        const std::vector<double>& duals;
        const std::vector<std::size_t>& order;
        std::vector<std::int64_t> chosen, best;
        double bestValue;
        std::uint64_t nodes;
        std::int64_t cell;
        std::vector<std::vector<double>> suffixBound;
        // Per place in the order: the sizes before it that are no longer and worth no less. While
        // one of them has a piece to spare, a piece of this size could be swapped for it.
        std::vector<std::vector<std::size_t>> dominators;
        std::vector<std::vector<std::int64_t>> runnersUp;  // every best so far, in the order found
    };

    void KnapsackFrom(KnapsackState& state, std::size_t k, std::int64_t room, double value) {
        if (++state.nodes > kKnapsackNodeLimit) return;
        if (value > state.bestValue) {
            state.bestValue = value;
            state.best = state.chosen;
            state.runnersUp.push_back(state.chosen);
        }
        // The fractional knapsack on what is left bounds every completion from above.
        double bound = value;
        std::int64_t left = room;
        for (std::size_t m = k; m < state.order.size() && left > 0; ++m) {
            const std::size_t i = state.order[m];
            const std::int64_t size = instance_.size[i];
            const std::int64_t n = std::min(demand_[i], left / size);
            bound += static_cast<double>(n) * state.duals[i];
            left -= n * size;
            if (n < demand_[i] && left > 0) {
                bound += state.duals[i] * (static_cast<double>(left) / static_cast<double>(size));
                break;
            }
        }
        const std::vector<double>& suffix = state.suffixBound[k];
        bound = std::min(bound, value + suffix[std::min(suffix.size() - 1, static_cast<std::size_t>(room / state.cell))] * (1 + 1e-12));
        if (bound <= state.bestValue + kKnapsackTie || k == state.order.size()) return;
        const std::size_t i = state.order[k];
        std::int64_t most = std::min(demand_[i], room / instance_.size[i]);
        for (const std::size_t j : state.dominators[k]) {
            if (state.chosen[j] < demand_[j]) most = 0;
        }
        for (std::int64_t n = most; n >= 0 && state.nodes <= kKnapsackNodeLimit; --n) {
            state.chosen[i] = n;
            KnapsackFrom(state, k + 1, room - n * instance_.size[i], value + static_cast<double>(n) * state.duals[i]);
        }
        state.chosen[i] = 0;
    }

    struct Priced {
        double value;                       // the pattern's worth at the duals priced
        std::vector<std::int64_t> counts;
        double upper;                       // no pattern of the bar is worth more
        std::vector<std::vector<std::int64_t>> runnersUp;  // good patterns found on the way, best last
    };

    Priced PricePattern(const std::vector<double>& duals, std::int64_t capacity) {
        if (auto exact = ExactKnapsack(duals, capacity)) {
            return {exact->first, std::move(exact->second), (exact->first + kKnapsackTie) * (1 + 1e-12) + 1e-12, std::move(runnersUp_)};
        }
        auto [value, counts] = GridKnapsack(duals, capacity);
        return {value, std::move(counts), KnapsackUpperBound(duals, capacity), {}};
    }

    // New patterns for every kind of bar, priced at duals smoothed towards the best bound's
    // (Wentges): the duals of a restricted relaxation swing from one extreme to another, and
    // the smoothed ones find the patterns of the optimum in far fewer rounds. Each pricing gives
    // a bound as well. False when no pattern improves the current solution.
    bool PriceNewPatterns(const std::vector<double>& duals) {
        for (const bool smoothed : {true, false}) {
            std::vector<double> priced = duals;
            if (smoothed) {
                for (std::size_t r = 0; r < rows_; ++r) priced[r] = kSmoothing * center_[r] + (1 - kSmoothing) * duals[r];
            }
            for (std::size_t i = 0; i < types_; ++i) priced[i] = std::max(priced[i], 0.0);
            std::vector<Priced> bars{PricePattern(priced, instance_.capacity)};
            // A leftover class used up adds nothing to the bound and takes no pattern.
            for (std::size_t j = 0; j < available_.size(); ++j) {
                bars.push_back(available_[j] > 0 ? PricePattern(priced, instance_.leftoverCapacity[j]) : Priced{0, {}, 0, {}});
            }
            const double scale = std::max(1.0, bars[0].upper);
            double bound = 0;
            for (std::size_t i = 0; i < types_; ++i) bound += static_cast<double>(demand_[i]) * priced[i] / scale;
            for (std::size_t j = 0; j < available_.size(); ++j) bound -= static_cast<double>(available_[j]) * bars[j + 1].upper / scale;
            if (bound > bestBound_) {
                bestBound_ = bound;
                center_ = priced;
            }
            // The best pattern of each kind of bar and a few found on the way to it, where they
            // improve the current solution: fewer rounds of pricing for the same relaxation.
            bool added = false;
            for (std::size_t k = 0; k < bars.size(); ++k) {
                if (k > 0 && available_[k - 1] == 0) continue;
                std::vector<std::vector<std::int64_t>>& candidates = bars[k].runnersUp;
                if (candidates.empty() || candidates.back() != bars[k].counts) candidates.push_back(bars[k].counts);
                std::size_t taken = 0;
                for (auto counts = candidates.rbegin(); counts != candidates.rend() && taken < kPatternsPerPricing; ++counts) {
                    double reduced = k == 0 ? 1.0 : -duals[types_ + k - 1];
                    for (std::size_t i = 0; i < types_; ++i) reduced -= static_cast<double>((*counts)[i]) * duals[i];
                    if (reduced < -1e-9) {
                        AddPattern(k == 0 ? -1 : static_cast<int>(k - 1), *counts);
                        added = true;
                        ++taken;
                    }
                }
            }
            if (added) return true;
        }
        return false;
    }

    // B⁻¹a for a column a.
    std::vector<double> Direction(std::size_t column) const {
        std::vector<double> direction(rows_, 0.0);
        for (std::size_t r = 0; r < rows_; ++r) direction[r] = Dot(&inverse_[r * rows_], columns_[column]);
        return direction;
    }

    bool Pivot(std::size_t entering) {
        const std::vector<double> direction = Direction(entering);
        std::size_t leaving = SIZE_MAX;
        double ratio = 0;
        for (std::size_t r = 0; r < rows_; ++r) {
            if (direction[r] > 1e-9) {
                const double candidate = value_[r] / direction[r];
                const bool tie = leaving != SIZE_MAX && candidate <= ratio + 1e-12 && candidate >= ratio - 1e-12;
                if (leaving == SIZE_MAX || candidate < ratio - 1e-12 || (tie && degenerate_ > kBlandAfter && basis_[r] < basis_[leaving])) {
                    leaving = r;
                    ratio = candidate;
                }
            }
        }
        if (leaving == SIZE_MAX) return false;
        degenerate_ = ratio <= 1e-12 ? degenerate_ + 1 : 0;
        PivotOn(leaving, entering, direction);
        return true;
    }

    // The entering column takes the leaving row's place in the basis.
    void PivotOn(std::size_t leaving, std::size_t entering, const std::vector<double>& direction) {
        work_ += rows_ * rows_ / 32 + 1;
        const double ratio = value_[leaving] / direction[leaving];
        for (std::size_t r = 0; r < rows_; ++r) value_[r] -= ratio * direction[r];
        value_[leaving] = ratio;
        double* pivotRow = &inverse_[leaving * rows_];
        const double pivot = direction[leaving];
        for (std::size_t k = 0; k < rows_; ++k) pivotRow[k] /= pivot;
        for (std::size_t r = 0; r < rows_; ++r) {
            if (r == leaving || direction[r] == 0) continue;
            double* row = &inverse_[r * rows_];
            for (std::size_t k = 0; k < rows_; ++k) row[k] -= direction[r] * pivotRow[k];
        }
        for (std::size_t r = 0; r < rows_; ++r) {
            if (value_[r] < 0 && value_[r] > -1e-9) value_[r] = 0;
        }
        basic_[basis_[leaving]] = 0;
        basic_[entering] = 1;
        basis_[leaving] = entering;
    }

    // The basis inverted afresh (Gauss-Jordan, partial pivoting), which also clears the error
    // that many pivots gather, and the values of what is now left to cut. False when singular.
    bool Refactor() {
        const std::size_t n = rows_;
        work_ += n * n * n / 16 + 1;
        std::vector<double> matrix(n * n), inverse(n * n, 0.0);
        for (std::size_t r = 0; r < n; ++r) {
            for (const auto& [k, value] : columns_[basis_[r]].a) matrix[k * n + r] = value;
            inverse[r * n + r] = 1.0;
        }
        for (std::size_t c = 0; c < n; ++c) {
            std::size_t pivot = c;
            for (std::size_t r = c + 1; r < n; ++r) {
                if (std::fabs(matrix[r * n + c]) > std::fabs(matrix[pivot * n + c])) pivot = r;
            }
            if (std::fabs(matrix[pivot * n + c]) < 1e-12) return false;
            if (pivot != c) {
                std::swap_ranges(matrix.begin() + static_cast<std::ptrdiff_t>(c * n), matrix.begin() + static_cast<std::ptrdiff_t>((c + 1) * n),
                                 matrix.begin() + static_cast<std::ptrdiff_t>(pivot * n));
                std::swap_ranges(inverse.begin() + static_cast<std::ptrdiff_t>(c * n), inverse.begin() + static_cast<std::ptrdiff_t>((c + 1) * n),
                                 inverse.begin() + static_cast<std::ptrdiff_t>(pivot * n));
            }
            const double p = matrix[c * n + c];
            for (std::size_t k = 0; k < n; ++k) {
                matrix[c * n + k] /= p;
                inverse[c * n + k] /= p;
            }
            for (std::size_t r = 0; r < n; ++r) {
                const double factor = matrix[r * n + c];
                if (r == c || factor == 0) continue;
                for (std::size_t k = 0; k < n; ++k) {
                    matrix[r * n + k] -= factor * matrix[c * n + k];
                    inverse[r * n + k] -= factor * inverse[c * n + k];
                }
            }
        }
        inverse_ = std::move(inverse);
        for (std::size_t r = 0; r < n; ++r) {
            double sum = 0;
            for (std::size_t k = 0; k < n; ++k) {
                const double b = k < types_ ? static_cast<double>(demand_[k]) : static_cast<double>(available_[k - types_]);
                sum += inverse_[r * n + k] * b;
            }
            value_[r] = sum > -1e-9 && sum < 0 ? 0 : sum;
        }
        degenerate_ = 0;
        return true;
    }

    // The dual simplex: while a basic value is below 0, the most negative leaves for the column
    // that keeps every reduced cost at 0 or more. The basis must be optimal for some demand (as
    // Solve leaves it), so only feasibility is lost by a Change. False when it fails.
    bool DualSimplex() {
        for (std::size_t step = 0; step < 4 * rows_; ++step) {
            if (work_ > budget_) return false;
            // The most negative value leaves; after many steps the first negative one (by its
            // column), and the first column among ties enters, which keeps it from cycling.
            const bool bland = step > 2 * rows_;
            std::size_t leaving = SIZE_MAX;
            double lowest = -1e-7;
            for (std::size_t r = 0; r < rows_; ++r) {
                if (value_[r] >= -1e-7) continue;
                if (bland ? leaving == SIZE_MAX || basis_[r] < basis_[leaving] : value_[r] < lowest) {
                    lowest = value_[r];
                    leaving = r;
                }
            }
            if (leaving == SIZE_MAX) return true;
            const std::vector<double> duals = Duals();
            const double* row = &inverse_[leaving * rows_];
            std::size_t entering = SIZE_MAX;
            double ratio = 0;
            for (std::size_t q = 0; q < columns_.size(); ++q) {
                const double alpha = Dot(row, columns_[q]);
                if (alpha >= -1e-9 || IsBasic(q)) continue;
                // A tiny cost of each column's own breaks the ties among the many reduced costs
                // of 0, on which the dual simplex otherwise goes round in circles.
                const double perturbation = 1e-7 * static_cast<double>(q % 97 + 1);
                const double candidate = (std::max(0.0, columns_[q].cost - Dot(duals, columns_[q])) + perturbation) / -alpha;
                if (entering == SIZE_MAX || candidate < ratio - 1e-12) {
                    entering = q;
                    ratio = candidate;
                }
            }
            work_ += (2 * entries_ + rows_ * rows_) / 32 + 1;
            if (entering == SIZE_MAX) return false;
            PivotOn(leaving, entering, Direction(entering));
        }
        return false;
    }

    const Instance& instance_;
    std::size_t types_, rows_;
    std::vector<std::int64_t> demand_, available_;
    std::vector<Column> columns_;
    std::vector<std::size_t> basis_;
    std::vector<char> basic_;      // per column: in the basis
    std::size_t entries_ = 0;      // nonzero entries of every column
    std::vector<double> inverse_;  // the basis' inverse, row by row
    std::vector<double> value_;    // the basic variables' values
    std::uint64_t& work_;
    std::uint64_t budget_;
    // Pivots in a row that gained nothing; after kBlandAfter of them Bland's rule (the first
    // column that improves, the lowest column to leave among ties) keeps the simplex from cycling.
    std::size_t degenerate_ = 0;
    static constexpr std::size_t kBlandAfter = 50;
    // The duals of the best bound so far, and the bound.
    std::vector<double> center_;
    double bestBound_ = 0;
    static constexpr double kSmoothing = 0.8;
    static constexpr std::size_t kPatternsPerPricing = 8;
    std::vector<std::vector<std::int64_t>> runnersUp_;  // of the last exact knapsack
};

// ---- Diving on the relaxation ---------------------------------------------------------------------
//
// The patterns the relaxation uses whole are cut; when it uses none whole, the one it uses most is
// cut once. The relaxation of what is left is solved again from the same basis, and a branch whose
// bound shows that the target can no longer be met is given up for the pattern used next most, a
// few times on the way down (limited discrepancy, after Sadykov, Vanderbeck, Pessoa and others).
// A small rest is cut by the exact search. The standard way to a plan that meets the rounded-up
// relaxation, where rounding once leaves a rest that takes a bar or two too many.

constexpr std::int64_t kDiveRestPieces = 60;
constexpr std::uint64_t kDiveRestWork = 500'000;
constexpr int kDiveDiscrepancies = 5;

class Dive {
public:
    /// relaxation: solved for the instance (and changed by the dive).
    Dive(const Instance& instance, LinearRelaxation& relaxation, std::int64_t target, std::uint64_t& work, std::uint64_t budget)
        : instance_(instance), relaxation_(relaxation), target_(target), work_(work), budget_(budget) {
        relaxation_.SetBudget(budget);
    }

    /// A plan with at most target new bars, if the dive finds one within the work.
    std::optional<std::vector<PlannedBar>> Run() {
        // More discrepancies each time a dive ends without a plan, while the work lasts.
        for (int discrepancies = kDiveDiscrepancies; discrepancies <= kDiveDiscrepancies << 8 && work_ < budget_; discrepancies *= 2) {
            if (Node(discrepancies)) return taken_;
            if (!relaxation_.Reoptimize(static_cast<double>(target_))) break;
        }
        return std::nullopt;
    }

private:
    bool Node(int discrepancies) {
        if (work_ >= budget_ || newBars_ > target_) return false;
        const std::int64_t goal = target_ - newBars_;
        if (relaxation_.Bound() > static_cast<double>(goal) + 1e-6) return false;
        std::int64_t left = 0;
        for (const std::int64_t n : relaxation_.Demand()) left += n;
        if (left == 0) return true;
        // A small rest is cut exactly; when that search runs out of work, the dive goes on.
        if (left <= kDiveRestPieces) {
            if (CutRest(goal)) return true;
            if (restImpossible_) return false;
        }
        const std::vector<std::pair<std::size_t, double>> used = relaxation_.UsedPatterns();
        const std::size_t mark = taken_.size();
        for (const auto& [column, value] : used) {
            for (auto copies = static_cast<std::int64_t>(std::floor(value + 1e-9)); copies > 0; --copies) {
                std::optional<PlannedBar> bar = relaxation_.Cut(column);
                if (!bar) break;
                Take(std::move(*bar));
            }
        }
        if (taken_.size() > mark) {
            if (Descend(discrepancies)) return true;
            while (taken_.size() > mark) PutBack();
            return false;
        }
        for (std::size_t k = 0; k < used.size() && static_cast<int>(k) <= discrepancies && work_ < budget_; ++k) {
            std::optional<PlannedBar> bar = relaxation_.Cut(used[k].first);
            if (!bar) continue;
            Take(std::move(*bar));
            if (Descend(discrepancies - static_cast<int>(k))) return true;
            PutBack();
        }
        return false;
    }

    bool Descend(int discrepancies) {
        return newBars_ <= target_ && relaxation_.Reoptimize(static_cast<double>(target_ - newBars_)) && Node(discrepancies);
    }

    void Take(PlannedBar bar) {
        relaxation_.Change(bar, 1);
        newBars_ += bar.leftoverClass < 0 ? 1 : 0;
        taken_.push_back(std::move(bar));
    }

    void PutBack() {
        relaxation_.Change(taken_.back(), -1);
        newBars_ -= taken_.back().leftoverClass < 0 ? 1 : 0;
        taken_.pop_back();
    }

    // What is left, cut by first-fit decreasing or else the exact search, within goal new bars.
    bool CutRest(std::int64_t goal) {
        Instance rest;
        std::vector<std::size_t> original;
        const std::vector<std::int64_t>& demand = relaxation_.Demand();
        for (std::size_t i = 0; i < instance_.size.size(); ++i) {
            if (demand[i] == 0) continue;
            rest.size.push_back(instance_.size[i]);
            rest.pieces.emplace_back(static_cast<std::size_t>(demand[i]), 0);
            original.push_back(i);
        }
        rest.capacity = instance_.capacity;
        rest.leftoverCapacity = instance_.leftoverCapacity;
        for (const std::int64_t n : relaxation_.Available()) rest.leftovers.emplace_back(static_cast<std::size_t>(n), 0);
        std::vector<PlannedBar> plan = FirstFitDecreasing(rest);
        restImpossible_ = false;
        if (NewBars(plan) > goal) {
            Search search(rest, goal, work_, std::min(budget_, work_ + kDiveRestWork));
            auto found = search.Run();
            restImpossible_ = !found && !search.OutOfWork();
            if (!found) return false;
            plan = std::move(*found);
        }
        for (PlannedBar& bar : plan) {
            for (auto& pick : bar.picks) pick.first = original[pick.first];
            taken_.push_back(std::move(bar));
        }
        return true;
    }

    const Instance& instance_;
    LinearRelaxation& relaxation_;
    std::int64_t target_;
    std::uint64_t& work_;
    std::uint64_t budget_;
    std::vector<PlannedBar> taken_;
    std::int64_t newBars_ = 0;
    bool restImpossible_ = false;
};

// ---- From sizes back to the job's pieces ------------------------------------------------------

std::vector<CutBar> ToCutBars(const Instance& instance, const std::vector<PlannedBar>& plan) {
    std::vector<std::size_t> nextPiece(instance.size.size(), 0);
    std::vector<std::size_t> nextLeftover(instance.leftoverCapacity.size(), 0);
    std::vector<CutBar> bars;
    for (const PlannedBar& planned : plan) {
        CutBar bar;
        if (planned.leftoverClass >= 0) {
            const auto j = static_cast<std::size_t>(planned.leftoverClass);
            bar.leftover = instance.leftovers[j][nextLeftover[j]++];
        }
        for (const auto& [t, n] : planned.picks) {
            for (std::int64_t k = 0; k < n; ++k) bar.pieces.push_back(instance.pieces[t][nextPiece[t]++]);
        }
        bars.push_back(std::move(bar));
    }
    return bars;
}

}  // namespace

CuttingPlan PlanCutting(const CuttingJob& job, std::uint64_t workBudget) {
    const Units units = ChooseUnits(job);
    const std::int64_t kerfUp = units.Up(job.kerf), kerfDown = units.Down(job.kerf);

    // Sizes as the plan sees them (pieces up, bars down) and as the bound sees them.
    Instance instance;
    instance.capacity = units.Down(job.stockLength) + kerfDown;
    std::vector<std::size_t> lonePieces;  // only with coarse units: a piece that fits the stock alone
    std::vector<std::pair<std::int64_t, std::size_t>> sized;
    std::vector<SizeCount> boundItems;
    for (std::size_t i = 0; i < job.pieces.size(); ++i) {
        const std::int64_t size = units.Up(job.pieces[i]) + kerfUp;
        boundItems.push_back({units.Down(job.pieces[i]) + kerfDown, 1});
        if (size > instance.capacity) {
            lonePieces.push_back(i);
        } else {
            sized.emplace_back(size, i);
        }
    }
    std::stable_sort(sized.begin(), sized.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [size, index] : sized) {
        if (instance.size.empty() || instance.size.back() != size) {
            instance.size.push_back(size);
            instance.pieces.emplace_back();
        }
        instance.pieces.back().push_back(index);
    }
    std::vector<std::pair<std::int64_t, std::size_t>> leftovers;
    std::vector<std::int64_t> boundLeftovers;
    for (std::size_t j = 0; j < job.leftovers.size(); ++j) {
        leftovers.emplace_back(units.Down(job.leftovers[j]) + kerfDown, j);
        boundLeftovers.push_back(units.Up(job.leftovers[j]) + kerfUp);
    }
    std::stable_sort(leftovers.begin(), leftovers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [capacity, index] : leftovers) {
        if (instance.leftoverCapacity.empty() || instance.leftoverCapacity.back() != capacity) {
            instance.leftoverCapacity.push_back(capacity);
            instance.leftovers.emplace_back();
        }
        instance.leftovers.back().push_back(index);
    }

    CuttingPlan result;
    result.lowerBound = LowerBound(boundItems, units.Up(job.stockLength) + kerfUp, boundLeftovers);
    const auto lone = static_cast<std::int64_t>(lonePieces.size());

    std::vector<PlannedBar> best = FirstFitDecreasing(instance);
    std::int64_t bestNew = NewBars(best) + lone;
    // Exact searches from the lower bound up: a plan found is the fewest; a search that ends
    // without one raises the bound (proven only with exact units).
    std::int64_t target = std::max(result.lowerBound, lone);
    auto searchUpTo = [&](std::uint64_t budget) {
        for (; target < bestNew; ++target) {
            Search search(instance, target - lone, result.work, budget);
            if (auto plan = search.Run()) {
                best = std::move(*plan);
                bestNew = target;
                return;
            }
            if (search.OutOfWork()) return;
            if (units.exact) result.lowerBound = target + 1;
        }
    };
    // A short exact search settles small jobs.
    searchUpTo(workBudget / 200);
    // Then the same search cut down to the fullest few fillings of each bar (minimum bin slack
    // with some backtracking).
    auto searchFullest = [&](std::size_t children, std::uint64_t work) {
        if (bestNew <= target) return;
        const std::uint64_t budget = std::min(workBudget, result.work + work);
        if (auto plan = Search(instance, target - lone, result.work, budget, children, 20000).Run()) {
            best = std::move(*plan);
            bestNew = target;
        }
    };
    auto improveLocally = [&](std::uint64_t budget) {
        if (bestNew <= target) return;
        std::vector<PlannedBar> improved = LocalSearch(instance, best, result.work, budget).Run(target - lone);
        if (NewBars(improved) + lone < bestNew) {
            best = std::move(improved);
            bestNew = NewBars(best) + lone;
        }
    };
    // The linear relaxation, for a stronger bound and a plan dived from it.
    auto relaxAndDive = [&](std::uint64_t relaxationBudget, std::uint64_t diveBudget) {
        if (bestNew <= target || !lonePieces.empty()) return;
        std::vector<LinearRelaxation::Pattern> start;
        for (const PlannedBar& bar : best) {
            std::vector<std::int64_t> counts(instance.size.size(), 0);
            for (const auto& [t, n] : bar.picks) counts[t] += n;
            start.emplace_back(bar.leftoverClass, std::move(counts));
        }
        LinearRelaxation relaxation(instance, result.work, relaxationBudget, start);
        // Solved until its value meets the goal of the dive, or its bound raises that goal. With
        // coarse units its pieces are rounded up, so its bound is not the job's, but its dive
        // still gives the job a plan.
        std::int64_t goal = target;
        bool solved = false;
        for (;;) {
            solved = relaxation.Solve(static_cast<double>(goal));
            const auto bound = static_cast<std::int64_t>(std::ceil(relaxation.Bound() - 1e-6));
            if (bound <= goal) break;
            goal = bound;
            if (units.exact) target = result.lowerBound = std::max(result.lowerBound, bound);
            if (!solved || goal >= bestNew) break;
        }
        if (solved && bestNew > goal) {
            if (auto dived = Dive(instance, relaxation, goal, result.work, diveBudget).Run()) {
                best = std::move(*dived);
                bestNew = goal;
            }
        }
    };
    // A few short heuristics, then the relaxation and its dive, which settle most large jobs;
    // what work is left goes to the other heuristics and the exact search again.
    searchFullest(1, workBudget / 20);
    improveLocally(result.work + workBudget / 40);
    relaxAndDive(result.work + workBudget / 2, workBudget * 17 / 20);
    searchFullest(2, workBudget / 40);
    searchFullest(3, workBudget / 40);
    improveLocally(workBudget * 9 / 10);
    searchUpTo(workBudget);

    result.bars = ToCutBars(instance, best);
    for (auto piece = lonePieces.rbegin(); piece != lonePieces.rend(); ++piece) {
        result.bars.insert(result.bars.begin(), CutBar{std::nullopt, {*piece}});
    }
    result.newStockBarCount = bestNew;
    result.proven = result.lowerBound == bestNew;
    return result;
}

}  // namespace formats
