// Exit statuses of gate-bars; scripts rely on them.
#pragma once

namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFloatingPoint = 1;  ///< a floating-point failure while computing
inline constexpr int kExitBadInput = 2;       ///< a field does not parse, or a piece cannot be cut from stock
inline constexpr int kExitUsage = 64;         ///< unknown option, missing or bad option value (EX_USAGE)
inline constexpr int kExitBadJobFile = 65;    ///< the job file is not a valid job (EX_DATAERR)
inline constexpr int kExitCannotRead = 66;    ///< the job file cannot be read (EX_NOINPUT)
inline constexpr int kExitCannotWrite = 73;   ///< the --svg file cannot be written (EX_CANTCREAT)
inline constexpr int kExitOutputFailed = 74;  ///< standard output cannot be written (EX_IOERR)

}  // namespace cli
