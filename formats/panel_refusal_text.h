// Why a panel cannot be made, in the words of gate-bars and of a job file: the same sentences,
// each front naming the fields and writing the lengths its own way.
#pragma once

#include <functional>
#include <string>

#include "panel.h"
#include "words.h"

namespace formats {

/// How a front names a field ("--max-gap", "maxGap") and writes a length with its unit.
struct PanelWording {
    std::function<std::string(calc::PanelField)> field;
    std::function<std::string(double)> length;
};

/// One line, without the front's prefix, in the words' language; for refused field texts the
/// compute command's message (the window's).
std::string PanelRefusalText(const calc::PanelRefusal& refusal, const PanelWording& wording, const Words& words = {});

}  // namespace formats
