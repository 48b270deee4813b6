// A file written in full or not at all, above a fake disk whose calls can
// be made to fail one at a time: the old file stays and no temporary file
// is left behind, whatever fails.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "file_calls.h"
#include "files.h"
#include "io_error.h"
#include "support/scratch_folder.h"

namespace drill {
namespace {

enum class Failure { None, Write, Flush, Rename };

// Files by name; one temporary name at a time.
struct FakeDisk : FileCalls {
    std::map<std::string, std::string> files{{"chart.svg", "old"}};
    Failure failure = Failure::None;
    bool folderMissing = false;
    bool device = false;
    std::vector<std::string> removedAtFatalEnd;

    class Temporary : public TemporaryFile {
    public:
        Temporary(FakeDisk& disk, std::string target) : disk_(disk), target_(std::move(target)) { disk_.files[kName]; }
        bool flushToDisk(std::string& whyNot) override {
            return succeeds(Failure::Flush, "Input/output error", whyNot);
        }
        bool rename(std::string& whyNot) override {
            if (!succeeds(Failure::Rename, "Permission denied", whyNot)) return false;
            disk_.files[target_] = disk_.files[kName];
            disk_.files.erase(kName);
            return true;
        }
        void remove() override { disk_.files.erase(kName); }
        AtFatalEnd removalAtFatalEnd() const override { return AtFatalEnd(removeAtFatalEnd, this); }

    protected:
        void writeAll(std::string_view bytes) override {
            if (disk_.failure == Failure::Write) throw IoError(IoError::Direction::Write, "No space left on device");
            disk_.files[kName].append(bytes);
        }

    private:
        static constexpr const char* kName = ".chart.svg.tmp";
        static void removeAtFatalEnd(const void* file) {
            static_cast<const Temporary*>(file)->disk_.removedAtFatalEnd.emplace_back(kName);
        }
        bool succeeds(Failure call, const char* reason, std::string& whyNot) const {
            if (disk_.failure != call) return true;
            whyNot = reason;
            return false;
        }
        FakeDisk& disk_;
        std::string target_;
    };

    class Device : public SystemSink {
    public:
        explicit Device(std::string& written) : written_(written) {}

    protected:
        void writeAll(std::string_view bytes) override { written_.append(bytes); }

    private:
        std::string& written_;
    };

    std::unique_ptr<SystemSink> openUnlessFile(const std::string& path, std::string&) override {
        if (!device) return nullptr;
        return std::make_unique<Device>(files[path]);
    }
    std::unique_ptr<TemporaryFile> makeTemporary(const std::string& path, std::string& whyNot) override {
        if (folderMissing) {
            whyNot = "No such file or directory";
            return nullptr;
        }
        return std::make_unique<Temporary>(*this, path);
    }
};

struct CommitCase {
    const char* what;
    Failure failure;
    bool committed;
    const char* reason;  // what commit() says
    const char* after;   // chart.svg then
};

class ReplacingFileCommit : public ::testing::TestWithParam<CommitCase> {};

TEST_P(ReplacingFileCommit, TheOldFileStaysUnlessTheNewOneIsComplete) {
    const CommitCase& c = GetParam();
    FakeDisk disk;
    disk.failure = c.failure;
    std::string whyNot;
    {
        std::unique_ptr<ReplacingFile> file = ReplacingFile::open("chart.svg", whyNot, disk);
        ASSERT_TRUE(file);
        try {
            file->write("new");
        } catch (const IoError& e) {
            EXPECT_EQ(c.failure, Failure::Write) << e.what();
            file->write("dropped after the failure");
        }
        EXPECT_EQ(file->commit(whyNot), c.committed);
        EXPECT_EQ(whyNot, c.reason);
    }
    EXPECT_EQ(disk.files, (std::map<std::string, std::string>{{"chart.svg", c.after}}));
}

INSTANTIATE_TEST_SUITE_P(Failures, ReplacingFileCommit,
                         ::testing::Values(CommitCase{"complete", Failure::None, true, "", "new"},
                                           // The write has said why; commit adds nothing.
                                           CommitCase{"write", Failure::Write, false, "", "old"},
                                           CommitCase{"flush", Failure::Flush, false, "Input/output error", "old"},
                                           CommitCase{"rename", Failure::Rename, false, "Permission denied", "old"}),
                         [](const auto& test) { return std::string(test.param.what); });

TEST(ReplacingFile, NotCommittedLeavesTheOldFile) {
    FakeDisk disk;
    std::string whyNot;
    ReplacingFile::open("chart.svg", whyNot, disk)->write("new");
    EXPECT_EQ(disk.files, (std::map<std::string, std::string>{{"chart.svg", "old"}}));
}

TEST(ReplacingFile, NoTemporaryFileNoReplacingFile) {
    FakeDisk disk;
    disk.folderMissing = true;
    std::string whyNot;
    EXPECT_EQ(ReplacingFile::open("chart.svg", whyNot, disk), nullptr);
    EXPECT_EQ(whyNot, "No such file or directory");
}

TEST(ReplacingFile, ADeviceIsWrittenAsItIs) {
    FakeDisk disk;
    disk.device = true;
    std::string whyNot;
    std::unique_ptr<ReplacingFile> file = ReplacingFile::open("/dev/null", whyNot, disk);
    ASSERT_TRUE(file);
    file->write("new");
    EXPECT_EQ(disk.files["/dev/null"], "new");
    runFatalEndActions();
    EXPECT_TRUE(disk.removedAtFatalEnd.empty());
    EXPECT_TRUE(file->commit(whyNot));
}

// A signal before the commit removes the temporary file; after it, the
// file in place is left alone.
TEST(ReplacingFile, AFatalEndRemovesTheTemporaryFileUntilCommitted) {
    FakeDisk disk;
    std::string whyNot;
    std::unique_ptr<ReplacingFile> file = ReplacingFile::open("chart.svg", whyNot, disk);
    file->write("new");
    runFatalEndActions();
    EXPECT_EQ(disk.removedAtFatalEnd, std::vector<std::string>{".chart.svg.tmp"});
    ASSERT_TRUE(file->commit(whyNot));
    runFatalEndActions();
    EXPECT_EQ(disk.removedAtFatalEnd.size(), 1u);
}

// The system's own calls, with a signal sent the moment the temporary file
// is made: before its removal could be registered.
struct SignalOnceMade : FileCalls {
    std::unique_ptr<SystemSink> openUnlessFile(const std::string& path, std::string& whyNot) override {
        return systemFileCalls().openUnlessFile(path, whyNot);
    }
    std::unique_ptr<TemporaryFile> makeTemporary(const std::string& path, std::string& whyNot) override {
        std::unique_ptr<TemporaryFile> made = systemFileCalls().makeTemporary(path, whyNot);
        ::raise(SIGTERM);
        return made;
    }
};

// A signal that comes between the making of the temporary file and the
// registration of its removal still removes it.
TEST(ReplacingFileDeathTest, ASignalWhileTheTemporaryFileIsMadeLeavesNone) {
    const testing::ScratchFolder folder("replacing-signal");
    ASSERT_TRUE(folder.made());
    const std::string chart = folder.file("chart.svg");
    EXPECT_EXIT(
        {
            SignalOnceMade calls;
            std::string whyNot;
            const std::unique_ptr<ReplacingFile> file = ReplacingFile::open(chart, whyNot, calls);
        },
        ::testing::KilledBySignal(SIGTERM),
        "");
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace drill
