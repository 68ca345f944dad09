// Replacing a file whole, with its system calls interrupted and failed on purpose: what a
// power cut, a signal or a failing disk would do, made repeatable.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "whole_file.h"

namespace {

// What the calls saw, in order: "write", "fsync <file name>", "rename".
std::vector<std::string> journal;
int interruptions = 0;   // writes still to answer with EINTR before writing
std::size_t shortWrite = 0;  // when above 0, a write takes at most this many bytes
int fsyncError = 0;     // errno of a failing fsync of the file's bytes

std::string NameOf(int fd) {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error).filename();
}

ssize_t JournalledWrite(int fd, const void* bytes, std::size_t count) {
    journal.push_back("write");
    if (interruptions > 0) {
        --interruptions;
        errno = EINTR;
        return -1;
    }
    return ::write(fd, bytes, shortWrite > 0 && count > shortWrite ? shortWrite : count);
}

int JournalledFsync(int fd) {
    const std::string name = NameOf(fd);
    journal.push_back("fsync " + name);
    if (fsyncError != 0 && name.starts_with(".gate-bars-")) {
        errno = fsyncError;
        return -1;
    }
    return ::fsync(fd);
}

int JournalledRename(const char* from, const char* to) {
    journal.push_back("rename");
    return ::rename(from, to);
}

constexpr cli::FileSystemCalls kJournalled{JournalledWrite, JournalledFsync, JournalledRename};

class ReplaceFileWhole : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        interruptions = 0;
        shortWrite = 0;
        fsyncError = 0;
        folder_ = std::filesystem::temp_directory_path() /
                  ("whole-file-test-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directory(folder_);
        path_ = folder_ / "gate.svg";
        std::ofstream(path_) << "old";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Content() const {
        std::ifstream in(path_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::size_t FilesInFolder() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder_),
                                                      std::filesystem::directory_iterator()));
    }

    std::filesystem::path folder_, path_;
};

TEST_F(ReplaceFileWhole, TheBytesReachTheDiskBeforeTheRenameAndTheFolderAfterIt) {
    EXPECT_EQ(cli::ReplaceFileWhole(path_, "new drawing", kJournalled), std::nullopt);
    EXPECT_EQ(Content(), "new drawing");
    ASSERT_EQ(journal.size(), 4u) << ::testing::PrintToString(journal);
    EXPECT_EQ(journal[0], "write");
    EXPECT_TRUE(journal[1].starts_with("fsync .gate-bars-")) << journal[1];  // the temporary file
    EXPECT_EQ(journal[2], "rename");
    EXPECT_EQ(journal[3], "fsync " + folder_.filename().string());  // the rename itself
}

TEST_F(ReplaceFileWhole, InterruptedAndShortWritesAreContinued) {
    interruptions = 3;
    shortWrite = 4;
    const std::string content(1000, 'x');
    EXPECT_EQ(cli::ReplaceFileWhole(path_, content + "end", kJournalled), std::nullopt);
    EXPECT_EQ(Content(), content + "end");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "write"), 3 + (1003 + 3) / 4);
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(ReplaceFileWhole, AFailedFlushKeepsTheOldFileAndLeavesNoTemporaryOne) {
    fsyncError = EIO;
    EXPECT_EQ(cli::ReplaceFileWhole(path_, "new drawing", kJournalled), std::string("Input/output error"));
    EXPECT_EQ(Content(), "old");
    EXPECT_EQ(FilesInFolder(), 1u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "rename"), 0);
}

}  // namespace
