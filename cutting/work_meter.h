// The one count of work every stage spends, and how far a stage may take it. A count, not a
// clock, so every processor stops at the same step and prints the same plan.
#pragma once

#include <algorithm>
#include <cstdint>

namespace cutting {

class WorkMeter {
public:
    /// spent: the job's count, shared by every stage; limit: the count this stage stops after.
    WorkMeter(std::uint64_t& spent, std::uint64_t limit) : spent_(spent), limit_(limit) {}

    void Spend(std::uint64_t steps) { spent_ += steps; }
    /// One step; false once the work is used up.
    bool Step() {
        ++spent_;
        return !Exhausted();
    }
    bool Exhausted() const { return spent_ > limit_; }

    std::uint64_t Spent() const { return spent_; }
    std::uint64_t Limit() const { return limit_; }
    void SetLimit(std::uint64_t limit) { limit_ = limit; }

    /// A meter on the same count that stops after at most steps more.
    WorkMeter Share(std::uint64_t steps) const { return {spent_, std::min(limit_, spent_ + steps)}; }

private:
    std::uint64_t& spent_;
    std::uint64_t limit_;
};

}  // namespace cutting
