// Why a panel's bars or a job cannot be planned, in words: the planning hands back what it
// refused and the figures, and the wording lives here.
#pragma once

#include <string>
#include <string_view>

#include "job/job_plan.h"
#include "job/stock_plan.h"
#include "whole_gate.h"
#include "words.h"

namespace formats {

/// gate-bars' one line for --stock ("bar 2 needs 6010 mm (length plus allowance), longer than
/// the stock length 6000 mm"), naming every bar too long.
std::string StockPlanRefusalText(const job::StockPlanRefusal& refusal, std::string_view separator, const Words& words = {});

/// The one line that says why a gate cannot be made (after "gate \"NAME\": ").
std::string GateRefusalText(const calc::GateRefused& refused, std::string_view separator, const Words& words = {});

/// The one line that says why a job cannot be planned, naming the panel, gate or piece. Each
/// text here is in the words' language; without one, as gate-bars has always said it.
std::string JobPlanRefusalText(const job::Job& job, const job::JobPlanRefusal& refusal, std::string_view separator,
                               const Words& words = {});

}  // namespace formats
