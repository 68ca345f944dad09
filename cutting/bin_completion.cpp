#include "cutting/bin_completion.h"

#include <algorithm>

namespace cutting {

BinCompletion::BinCompletion(const Instance& instance, std::int64_t newBarLimit, WorkMeter work, std::size_t childLimit,
                             std::uint64_t fillingLimit)
    : instance_(instance), count_(Counts(instance)), leftoverCount_(LeftoverCounts(instance)), newBarLimit_(newBarLimit),
      work_(work), childLimit_(childLimit), fillingLimit_(fillingLimit) {
    Int128 room = static_cast<Int128>(newBarLimit) * instance.capacity;
    for (std::size_t j = 0; j < leftoverCount_.size(); ++j) room += static_cast<Int128>(instance.leftoverCapacity[j]) * leftoverCount_[j];
    for (std::size_t t = 0; t < count_.size(); ++t) room -= static_cast<Int128>(instance.size[t]) * count_[t];
    allowedWaste_ = room;
}

std::optional<std::vector<PlannedBar>> BinCompletion::Run() {
    if (allowedWaste_ < 0) return std::nullopt;
    if (Solve()) return path_;
    return std::nullopt;
}

bool BinCompletion::Step() {
    if (!work_.Step()) outOfWork_ = true;
    return !outOfWork_;
}

// Depth first through the bars of a plan, the longest piece left first in each. The result of
// a level that has ended is handed to the level below it, as a return value would be.
bool BinCompletion::Solve() {
    enum class Ended { kNothing, kPlan, kNoPlan };  // what the level last ended found, until taken
    std::vector<Level> levels;
    const auto enter = [&] {
        const std::optional<bool> found = Enter(levels);
        return !found.has_value() ? Ended::kNothing : found.value() ? Ended::kPlan : Ended::kNoPlan;
    };
    Ended ended = enter();
    while (!levels.empty()) {
        Level& level = levels.back();
        if (ended == Ended::kPlan) {  // it is the path, and every level below is done with it
            levels.pop_back();
            continue;
        }
        if (ended == Ended::kNoPlan) {
            TakeBackFilling(level);
            ended = Ended::kNothing;
        }
        if (level.trying && !outOfWork_ && level.nextCompletion < level.completions.size()) {
            PutFilling(level);
            ended = enter();  // level may move: it is not used again in this round
            continue;
        }
        if (level.trying) {  // every filling of this bar failed
            ++count_[level.first];
            level.trying = false;
            if (outOfWork_) {
                levels.pop_back();
                ended = Ended::kNoPlan;
                continue;
            }
        }
        if (!StartNextBar(level)) {
            levels.pop_back();
            ended = Ended::kNoPlan;
        }
    }
    return ended == Ended::kPlan;
}

// A new level: its result at once when there is nothing to search, else on the stack.
std::optional<bool> BinCompletion::Enter(std::vector<Level>& levels) {
    if (!Step()) return false;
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
    levels.push_back(Level{first, slackLimit, 0, false, false, std::nullopt, {}, 0});
    return std::nullopt;
}

// The next bar for the longest piece: a leftover it fits, then one new bar. False when none is left.
bool BinCompletion::StartNextBar(Level& level) {
    while (level.nextLeftoverClass < leftoverCount_.size()) {
        const std::size_t j = level.nextLeftoverClass++;
        if (leftoverCount_[j] > 0 && instance_.leftoverCapacity[j] >= instance_.size[level.first]) {
            StartBar(level, j);
            return true;
        }
    }
    if (!level.newBarTried && newBars_ < newBarLimit_) {
        level.newBarTried = true;
        StartBar(level, std::nullopt);
        return true;
    }
    return false;
}

void BinCompletion::Place(std::optional<std::size_t> leftoverClass) {
    if (leftoverClass) {
        --leftoverCount_[*leftoverClass];
    } else {
        ++newBars_;
    }
}

void BinCompletion::Unplace(std::optional<std::size_t> leftoverClass) {
    if (leftoverClass) {
        ++leftoverCount_[*leftoverClass];
    } else {
        --newBars_;
    }
}

// The bar of the longest piece left: every undominated filling, fullest first.
void BinCompletion::StartBar(Level& level, std::optional<std::size_t> leftoverClass) {
    const std::int64_t capacity = leftoverClass ? instance_.leftoverCapacity[*leftoverClass] : instance_.capacity;
    --count_[level.first];
    level.trying = true;
    level.leftoverClass = leftoverClass;
    level.completions.clear();
    level.nextCompletion = 0;
    Enumerate(level.first, capacity - instance_.size[level.first], level.slackLimit, level.completions);
    std::stable_sort(level.completions.begin(), level.completions.end(),
                     [](const Completion& a, const Completion& b) { return a.slack < b.slack; });
    if (level.completions.size() > childLimit_) level.completions.resize(childLimit_);
}

void BinCompletion::PutFilling(Level& level) {
    const Completion& completion = level.completions[level.nextCompletion++];
    for (const auto& [t, n] : completion.picks) count_[t] -= n;
    waste_ += completion.slack;
    Place(level.leftoverClass);
    PlannedBar bar{level.leftoverClass, {{level.first, 1}}};
    for (const auto& [t, n] : completion.picks) {
        if (t == level.first) {
            bar.picks[0].second += n;
        } else {
            bar.picks.emplace_back(t, n);
        }
    }
    path_.push_back(std::move(bar));
}

void BinCompletion::TakeBackFilling(const Level& level) {
    const Completion& completion = level.completions[level.nextCompletion - 1];
    path_.pop_back();
    Unplace(level.leftoverClass);
    waste_ -= completion.slack;
    for (const auto& [t, n] : completion.picks) count_[t] += n;
}

void BinCompletion::Enumerate(std::size_t first, std::int64_t room, Int128 slackLimit, std::vector<Completion>& out) {
    // What all pieces from each size on could fill, to give up early on fillings that cannot
    // get full enough.
    suffix_.assign(count_.size() + 1, 0);
    for (std::size_t t = count_.size(); t-- > first;) suffix_[t] = suffix_[t + 1] + static_cast<Int128>(instance_.size[t]) * count_[t];
    chosen_.assign(count_.size(), 0);
    fillingSteps_ = 0;
    EnumerateFrom(first, first, room, slackLimit, out);
}

void BinCompletion::EnumerateFrom(std::size_t first, std::size_t t, std::int64_t room, Int128 slackLimit, std::vector<Completion>& out) {
    if (!Step() || ++fillingSteps_ > fillingLimit_) return;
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
bool BinCompletion::Undominated(std::size_t first, std::int64_t slack) const {
    std::optional<std::int64_t> shorterChosen;  // the longest chosen piece shorter than size t
    for (std::size_t t = count_.size(); t-- > first;) {
        if (count_[t] > chosen_[t]) {
            if (instance_.size[t] <= slack) return false;
            if (shorterChosen && slack + *shorterChosen >= instance_.size[t]) return false;
        }
        if (chosen_[t] > 0) shorterChosen = instance_.size[t];
    }
    return true;
}

}  // namespace cutting
