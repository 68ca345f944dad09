// Exit statuses of gate-bars; scripts rely on them.
#pragma once

namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFloatingPoint = 1;  ///< a floating-point failure while computing
inline constexpr int kExitBadInput = 2;       ///< a field does not parse, or a piece cannot be cut from stock
inline constexpr int kExitUsage = 64;         ///< unknown option, missing or bad option value (EX_USAGE)
inline constexpr int kExitCannotWrite = 73;   ///< the --svg file cannot be written (EX_CANTCREAT)
inline constexpr int kExitOutputFailed = 74;  ///< standard output cannot be written (EX_IOERR)

}  // namespace cli
