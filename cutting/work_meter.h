// The one count of work every stage spends, and how far a stage may take it. A count, not a
// clock, so every processor stops at the same step and prints the same plan.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

namespace cutting {

/// Tells a caller how far the work has gone, every so many steps; it changes no plan.
class WorkProgress {
public:
    using Report = std::function<void(std::uint64_t spent, std::uint64_t budget)>;

    /// base: the job's steps spent before the count this reports on began.
    WorkProgress(Report report, std::uint64_t budget, std::uint64_t every, std::uint64_t base = 0)
        : report_(std::move(report)), budget_(budget), every_(std::max<std::uint64_t>(every, 1)), base_(base), next_(every_) {}

    void At(std::uint64_t spent) {
        if (spent < next_) return;
        next_ = spent + every_;
        report_(base_ + spent, budget_);
    }

    /// The same report for a count that starts after spent steps of this one.
    WorkProgress After(std::uint64_t spent) const { return {report_, budget_, every_, base_ + spent}; }

private:
    Report report_;
    std::uint64_t budget_;
    std::uint64_t every_;
    std::uint64_t base_;
    std::uint64_t next_;
};

class WorkMeter {
public:
    /// spent: the job's count, shared by every stage; limit: the count this stage stops after.
    WorkMeter(std::uint64_t& spent, std::uint64_t limit, WorkProgress* progress = nullptr)
        : spent_(spent), limit_(limit), progress_(progress) {}

    void Spend(std::uint64_t steps) {
        spent_ += steps;
        if (progress_) progress_->At(spent_);
    }
    /// One step; false once the work is used up.
    bool Step() {
        ++spent_;
        if (progress_) progress_->At(spent_);
        return !Exhausted();
    }
    bool Exhausted() const { return spent_ > limit_; }

    std::uint64_t Spent() const { return spent_; }
    std::uint64_t Limit() const { return limit_; }
    void SetLimit(std::uint64_t limit) { limit_ = limit; }

    /// A meter on the same count that stops after at most steps more.
    WorkMeter Share(std::uint64_t steps) const { return {spent_, std::min(limit_, spent_ + steps), progress_}; }

private:
    std::uint64_t& spent_;
    std::uint64_t limit_;
    WorkProgress* progress_;
};

}  // namespace cutting
