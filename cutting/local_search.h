// Local search: emptying the emptiest bars. The emptiest new bars are taken apart and their
// pieces pushed into the other bars, each swap making a bar fuller and handing back shorter
// pieces, until the loose pieces fit the gaps (after Falkenauer, and Levine and Ducatelle). It
// finds plans that meet the lower bound where first-fit decreasing leaves a few bars too many;
// it proves nothing by itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "cutting/instance.h"
#include "cutting/work_meter.h"

namespace cutting {

class LocalSearch {
public:
    LocalSearch(const Instance& instance, const std::vector<PlannedBar>& start, WorkMeter work);

    /// The plan with the fewest new bars found, once it has target new bars or the work runs out.
    std::vector<PlannedBar> Run(std::int64_t target);

private:
    struct Bar {
        std::optional<std::size_t> leftoverClass;
        std::int64_t capacity;
        std::int64_t fill;
        std::vector<std::size_t> items;  // size indexes
    };

    std::int64_t CapacityOf(std::optional<std::size_t> leftoverClass) const;
    std::int64_t SizeOf(std::size_t t) const { return instance_.size[t]; }
    void Put(Bar& bar, std::size_t t);
    static std::int64_t NewBarCount(const std::vector<Bar>& bars);
    std::vector<std::size_t> TakeApartEmptiest(std::uint64_t count);
    bool Improve(Bar& bar, std::vector<std::size_t>& loose);
    void Reinsert(std::vector<std::size_t>& loose);
    static std::vector<PlannedBar> ToPlan(std::vector<Bar> bars);

    const Instance& instance_;
    WorkMeter work_;
    std::vector<Bar> bars_;
};

}  // namespace cutting
