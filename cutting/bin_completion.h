// The exact search: bin completion (after Korf, and Schreiber and Korf). The bar of the longest
// piece left is filled with one of its undominated fillings, fullest first; the waste allowed
// by the number of new bars prunes the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "cutting/instance.h"
#include "cutting/work_meter.h"

namespace cutting {

class BinCompletion {
public:
    /// childLimit and fillingLimit, when given, make the search a heuristic: only the fullest
    /// childLimit fillings of each bar are tried, from the first fillingLimit steps of looking.
    BinCompletion(const Instance& instance, std::int64_t newBarLimit, WorkMeter work, std::size_t childLimit = SIZE_MAX,
                  std::uint64_t fillingLimit = UINT64_MAX);

    /// A plan with at most newBarLimit new bars, if there is one and the work lasts.
    std::optional<std::vector<PlannedBar>> Run();

    /// The work ran out before the search ended (so a plan not found may still exist).
    bool OutOfWork() const { return outOfWork_; }

private:
    struct Completion {
        std::vector<std::pair<std::size_t, std::int64_t>> picks;
        std::int64_t slack;
    };
    // One bar of the plan being searched: the longest piece left, the bars it may go into and
    // the fillings of the one it is tried in. Kept on a stack of their own, not the call
    // stack, because a plan can be thousands of bars deep and a browser's call stack is small.
    struct Level {
        std::size_t first;
        Int128 slackLimit;
        std::size_t nextLeftoverClass = 0;
        bool newBarTried = false;
        bool trying = false;  // a bar is chosen and its fillings are being tried
        std::optional<std::size_t> leftoverClass;
        std::vector<Completion> completions;
        std::size_t nextCompletion = 0;
    };

    bool Step();  // false once the work is used up, and from then on
    bool Solve();
    std::optional<bool> Enter(std::vector<Level>& levels);
    bool StartNextBar(Level& level);
    void StartBar(Level& level, std::optional<std::size_t> leftoverClass);
    void PutFilling(Level& level);
    void TakeBackFilling(const Level& level);
    void Enumerate(std::size_t first, std::int64_t room, Int128 slackLimit, std::vector<Completion>& out);
    void EnumerateFrom(std::size_t first, std::size_t t, std::int64_t room, Int128 slackLimit, std::vector<Completion>& out);
    bool Undominated(std::size_t first, std::int64_t slack) const;
    void Place(std::optional<std::size_t> leftoverClass);
    void Unplace(std::optional<std::size_t> leftoverClass);

    const Instance& instance_;
    std::vector<std::int64_t> count_;
    std::vector<std::int64_t> leftoverCount_;
    std::int64_t newBarLimit_;
    std::int64_t newBars_ = 0;
    Int128 allowedWaste_ = 0;
    Int128 waste_ = 0;
    WorkMeter work_;
    bool outOfWork_ = false;
    std::size_t childLimit_;
    std::uint64_t fillingLimit_;
    std::uint64_t fillingSteps_ = 0;
    std::vector<PlannedBar> path_;
    std::vector<Int128> suffix_;
    std::vector<std::int64_t> chosen_;
};

}  // namespace cutting
