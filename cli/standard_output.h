// The one way gate-bars writes its standard output.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cli {

/// Writes text to the standard output and closes it, so that a full disk or a failing device
/// is noticed here rather than lost at exit. Returns why it failed, or nothing when it worked.
std::optional<std::string> WriteAndCloseStandardOutput(std::string_view text);

}  // namespace cli
