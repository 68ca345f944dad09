// A computed whole gate as text: its member list per leaf and its punch schedule per rail.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "job/job_plan.h"
#include "job_words.h"

namespace formats {

/// "Gate NAME, quantity Q, ...", then per leaf its members (what, length, cut angles) and the
/// punch schedule of each of its rails. Lengths in hundredths of a millimetre, as the saw is set,
/// or in inches; in the words of words.
std::vector<std::string> GateLines(const job::Job& job, std::size_t gate, const calc::WholeGate& computed, std::string_view separator,
                                   const JobWords& words = {});

}  // namespace formats
