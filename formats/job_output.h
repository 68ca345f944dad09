// A planned job as text lines, JSON and CSV.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "job/job_plan.h"
#include "job_words.h"

namespace formats {

/// The job as text: per panel "Panel NAME, quantity Q, profile P", its table and total line and
/// afterTotal[p] (the front's report or workshop lines, may be empty), then per profile the cut
/// list and the plan, each after an empty line; in the words and units of words. Every line ends in "\n".
std::string JobText(const job::Job& job, const job::JobResult& result, std::string_view separator,
                    const std::vector<std::string>& afterTotal, const JobWords& words = {});

/// "Cut list, profile 20x20 (length plus allowance):", then one line per cut length:
/// "1290.32 mm x 14: brána bars 5, 7; plot (6x) bars 5, 7".
std::vector<std::string> CutListLines(const job::Job& job, const job::ProfilePlan& plan, std::string_view separator,
                                      const JobWords& words = {});

/// The cutting plan of one profile: its stock, every bar cut into with its pieces and offcut,
/// the count of new stock bars and whether it is proven the fewest, the leftovers used, the
/// waste and, when the profile gives them, the mass and price of the new stock bars.
std::vector<std::string> ProfilePlanLines(const job::Job& job, const job::ProfilePlan& plan, std::string_view separator,
                                          const JobWords& words = {});

/// {"panels": [{name, quantity, profile, then the table as JsonText gives it}],
///  "cutList": {profile: [{cutLength, count, uses: [{panel, quantity, bars}]}]},
///  "plans": {profile: {stockLength, kerf, stockBars: [{length, leftover, pieces: [{panel, bar,
///  cutLength}], offcut}], newStockBarCount, leftoversUsed, lowerBound, proven, totalWaste,
///  mass, price}}}; in inches first "units": {"length": "in", "fraction", "feet"}, the numbers
///  still millimetres.
std::string JobJsonText(const job::Job& job, const job::JobResult& result, const JobWords& words = {});

/// The cut list: profile,cut_length,count,panel,bars, one row per cut length and panel design
/// (count: pieces of that panel design, all copies; bars separated by spaces). RFC 4180, CRLF.
/// In inches a last column, cut_length_shown, gives the cut length as the text shows it.
std::string JobCsvText(const job::Job& job, const job::JobResult& result, const JobWords& words = {});

}  // namespace formats
