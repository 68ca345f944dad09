#include "standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cli {

std::optional<std::string> WriteAndCloseStandardOutput(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    // Some file systems report a failed write only at close. EINTR still means it is closed.
    if (close(STDOUT_FILENO) != 0 && errno != EINTR) return std::strerror(errno);
    return std::nullopt;
}

}  // namespace cli
