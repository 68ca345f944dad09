#include "whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace cli {
namespace {

// Where the bytes go: the file itself when path is a symbolic link.
std::filesystem::path Destination(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_symlink(path, error)) {
        const auto resolved = std::filesystem::weakly_canonical(path, error);
        if (!error) return resolved;
    }
    return path;
}

// An existing file keeps its mode; a new one gets what the umask allows, as open() would give.
mode_t ModeFor(const std::filesystem::path& destination) {
    struct stat existing {};
    if (stat(destination.c_str(), &existing) == 0) return existing.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(const FileSystemCalls& calls, int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = calls.write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// After the rename the new file is in place; syncing its folder only makes the rename itself
// survive a power cut, so a failure there is not reported.
void SyncFolder(const FileSystemCalls& calls, const std::filesystem::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    calls.fsync(fd);
    close(fd);
}

}  // namespace

const FileSystemCalls& RealFileSystemCalls() {
    static constexpr FileSystemCalls kReal{::write, ::fsync, ::rename};
    return kReal;
}

std::optional<std::string> ReplaceFileWhole(const std::string& path, std::string_view content,
                                            const FileSystemCalls& calls) {
    const std::filesystem::path destination = Destination(path);
    const std::filesystem::path folder =
        destination.has_parent_path() ? destination.parent_path() : std::filesystem::path(".");
    // A short fixed name, so a long file name cannot make the temporary one too long.
    std::string temporary = (folder / ".gate-bars-XXXXXX").string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return std::strerror(errno);

    const bool written = fchmod(fd, ModeFor(destination)) == 0 && WriteAll(calls, fd, content) && calls.fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = close(fd) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        unlink(temporary.c_str());
        return std::strerror(!written ? writeError : closeError);
    }
    if (calls.rename(temporary.c_str(), destination.c_str()) != 0) {
        const int renameError = errno;
        unlink(temporary.c_str());
        return std::strerror(renameError);
    }
    SyncFolder(calls, folder);
    return std::nullopt;
}

}  // namespace cli
