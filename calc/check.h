// Preconditions stated in code: checked in Debug builds (the sanitizer build is one), gone
// from release builds, so they never change what a release computes nor how fast.
#pragma once

#ifndef NDEBUG
#include <cstdio>
#include <cstdlib>
#endif

namespace calc::detail {

#ifndef NDEBUG
[[noreturn]] inline void PreconditionFailed(const char* file, int line, const char* condition) {
    std::fprintf(stderr, "%s:%d: precondition failed: %s\n", file, line, condition);
    std::abort();
}
#endif

}  // namespace calc::detail

#ifndef NDEBUG
/// Aborts with the condition's text when it does not hold.
#define BRANKY_EXPECTS(condition) \
    ((condition) ? static_cast<void>(0) : ::calc::detail::PreconditionFailed(__FILE__, __LINE__, #condition))
#else
// Not evaluated; only names what it would check, so no variable seems unused.
#define BRANKY_EXPECTS(condition) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif
