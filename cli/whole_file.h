// Replacing a file so that it is never left cut off.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

/// The system calls that put the bytes on the disk, so that a test can interrupt or fail
/// each of them; the program always uses the real ones.
struct FileSystemCalls {
    ssize_t (*write)(int fd, const void* bytes, std::size_t count);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
};

/// ::write, ::fsync and ::rename.
const FileSystemCalls& RealFileSystemCalls();

/// Writes content to a new file in the folder of path, flushes it to the disk and only then
/// renames it over path, so path holds either its old content or the whole new one. A file
/// path links to is replaced, the link kept; an existing file keeps its permissions.
/// Returns why it failed (the temporary file is removed then), or nothing when it worked.
std::optional<std::string> ReplaceFileWhole(const std::string& path, std::string_view content,
                                            const FileSystemCalls& calls = RealFileSystemCalls());

}  // namespace cli
