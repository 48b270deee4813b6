// A file written in full or not at all, above a fake disk whose calls can
// be made to fail one at a time: the old file stays and no temporary file
// is left behind, whatever fails.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "file_calls.h"
#include "files.h"
#include "io_error.h"
#include "support/scratch_folder.h"

namespace drill {
namespace {

// The one call of the fake disk that fails. Write throws an IoError, while Flush and Rename return
// false and give the reason in whyNot.
enum class Failure { None, Write, Flush, Rename };

// Files by name, in folders named by their paths ("" the working folder,
// "shared/"), with symbolic links; one temporary name at a time.
struct FakeDisk : FileCalls {
    // The target is kept as text and resolved by the code under test. The owner decides whether a
    // link in a shared folder may be followed.
    struct Link {
        std::string target;
        UserId owner = 0;
    };
    // A shared folder makes the owners of its links matter. One that is not writable refuses a
    // temporary file but can still be walked through.
    struct FolderFacts {
        bool shared = false;
        UserId owner = 0;
        bool writable = true;
    };
    // The temporary file is an entry here too, so comparing the whole map shows both the chart's
    // text and anything left behind.
    std::map<std::string, std::string> files{{"chart.svg", "old"}};
    std::map<std::string, Link> links;
    // Keys end in "/", as in "sub/", except "" for the working folder. A file's key is its
    // folder's key followed by its name, with nothing to insert between them.
    std::map<std::string, FolderFacts> folders{{"", {}}};
    std::set<std::string> devices;
    // Consulted by mayWrite() alone: the fake's rename() would still replace a file listed here.
    std::set<std::string> readOnly;
    UserId userId = 0;
    Failure failure = Failure::None;
    bool folderMissing = false;
    // Names noted by the fatal-end action. The action leaves files as it is, so a test can run it
    // and still commit afterwards.
    std::vector<std::string> removedAtFatalEnd;

    // Lives in the disk's map under one fixed name, whatever its target. Every path that does not
    // rename it must call remove(), or its entry stays in files.
    class Temporary : public TemporaryFile {
    public:
        // Indexing the map creates the empty entry, so the temporary file exists from
        // construction, before a byte is written.
        Temporary(FakeDisk& disk, std::string target) : disk_(disk), target_(std::move(target)) { disk_.files[kName]; }
        bool flushToDisk(std::string& whyNot) override {
            return succeeds(Failure::Flush, "Input/output error", whyNot);
        }
        // A refused rename changes nothing: the old chart and the temporary file both stay, and
        // removing the latter is left to the caller.
        bool rename(std::string& whyNot) override {
            if (!succeeds(Failure::Rename, "Permission denied", whyNot)) return false;
            disk_.files[target_] = disk_.files[kName];
            disk_.files.erase(kName);
            return true;
        }
        void remove() override { disk_.files.erase(kName); }
        // The registration holds a bare pointer to this object, so it must be cancelled or
        // destroyed before the object is.
        AtFatalEnd removalAtFatalEnd() const override { return AtFatalEnd(removeAtFatalEnd, this); }

    protected:
        void writeAll(std::string_view bytes) override {
            // Thrown before the append, so a failed write leaves the temporary entry as it was.
            if (disk_.failure == Failure::Write) throw IoError(IoError::Direction::Write, "No space left on device");
            disk_.files[kName].append(bytes);
        }

    private:
        static constexpr const char* kName = ".chart.svg.tmp";
        // A static function, since the registry takes a plain function and a const void*. The disk
        // is held by reference, so it can be changed even through a const Temporary.
        static void removeAtFatalEnd(const void* file) {
            static_cast<const Temporary*>(file)->disk_.removedAtFatalEnd.emplace_back(kName);
        }
        // Fails just the call chosen for the test. On success whyNot is not touched, which lets a
        // test expect it to be still empty.
        bool succeeds(Failure call, const char* reason, std::string& whyNot) const {
            if (disk_.failure != call) return true;
            whyNot = reason;
            return false;
        }
        FakeDisk& disk_;
        std::string target_;
    };

    // Writes straight into the disk's entry, with no temporary file between. The reference stays
    // valid while other files come and go, because std::map does not move its elements.
    class Device : public SystemSink {
    public:
        explicit Device(std::string& written) : written_(written) {}

    protected:
        void writeAll(std::string_view bytes) override { written_.append(bytes); }

    private:
        std::string& written_;
    };

    // Has the name of its base class, so inside FakeDisk the interface has to be written
    // drill::Folder.
    class Folder : public drill::Folder {
    public:
        Folder(FakeDisk& disk, std::string path) : disk_(disk), path_(std::move(path)) {}
        bool shared() const override { return disk_.folders[path_].shared; }
        UserId owner() const override { return disk_.folders[path_].owner; }
        // Links are looked up first and reported as links, not as what they lead to, so following
        // them stays with the caller. A name found nowhere gives a default entry.
        FolderEntry entry(const std::string& name) override {
            const std::string path = path_ + name;
            if (const auto link = disk_.links.find(path); link != disk_.links.end()) {
                return {FolderEntry::Kind::Link, link->second.owner};
            }
            if (disk_.folders.count(path + "/") != 0) return {FolderEntry::Kind::Folder, 0};
            if (disk_.files.count(path) != 0 || disk_.devices.count(path) != 0) return {FolderEntry::Kind::Other, 0};
            return {};
        }
        bool readLink(const std::string& name, std::string& target, std::string&) override {
            // at() throws for a name that is not a link, so this may be called only after entry()
            // has reported one.
            target = disk_.links.at(path_ + name).target;
            return true;
        }
        std::unique_ptr<drill::Folder> child(const std::string& name, std::string& whyNot) override {
            std::string path = path_ + name + "/";
            if (name == ".") path = path_;
            // Drops the last folder of the path: "a/b/" is searched from index 2, the slash at 1
            // is found, and "a/" remains. For "sub/" no slash is found, npos + 1 is 0, and the
            // result is "", the working folder. The parent of "" is "" again, as for a root.
            if (name == "..") path = path_.substr(0, path_.rfind('/', path_.size() - 2) + 1);
            if (disk_.folders.count(path) == 0) {
                whyNot = "No such file or directory";
                return nullptr;
            }
            return std::make_unique<Folder>(disk_, path);
        }
        // Null here means that the name is not a device, not that something failed, and so no
        // reason is given.
        std::unique_ptr<SystemSink> openUnlessFile(const std::string& name, std::string&) override {
            if (disk_.devices.count(path_ + name) == 0) return nullptr;
            return std::make_unique<Device>(disk_.files[path_ + name]);
        }
        bool mayWrite(const std::string& name, std::string& whyNot) override {
            if (disk_.readOnly.count(path_ + name) == 0) return true;
            whyNot = "Permission denied";
            return false;
        }
        // Both refusals come before the Temporary is built, so a refused call leaves no entry in
        // files.
        std::unique_ptr<TemporaryFile> makeTemporary(const std::string& name, std::string& whyNot) override {
            if (disk_.folderMissing) {
                whyNot = "No such file or directory";
                return nullptr;
            }
            if (!disk_.folders[path_].writable) {
                whyNot = "Permission denied";
                return nullptr;
            }
            return std::make_unique<Temporary>(disk_, path_ + name);
        }

    private:
        FakeDisk& disk_;
        std::string path_;
    };

    bool isSeparator(char c) const override { return c == '/'; }
    // The bool converts to a length: 1 for "/dev/null", whose root is "/", and 0 for "link.svg".
    std::size_t rootLength(const std::string& path) const override { return !path.empty() && path[0] == '/'; }
    std::unique_ptr<drill::Folder> folder(const std::string& root, std::string&) override {
        // Root and working folder are the same place on this disk, so "/chart.svg" and "chart.svg"
        // name one file.
        return std::make_unique<Folder>(*this, root == "/" ? "" : root);
    }
    UserId user() const override { return userId; }
};

struct CommitCase {
    const char* what;
    Failure failure;
    bool committed;
    const char* reason;  // what commit() says
    const char* after;   // chart.svg then
};

class ReplacingFileCommit : public ::testing::TestWithParam<CommitCase> {};

// One call fails per case. Whatever it is, the map must end with chart.svg alone, which also
// proves that the temporary entry is gone.
TEST_P(ReplacingFileCommit, TheOldFileStaysUnlessTheNewOneIsComplete) {
    const CommitCase& c = GetParam();
    FakeDisk disk;
    disk.failure = c.failure;
    std::string whyNot;
    {
        CannotWrite why;
        std::unique_ptr<ReplacingFile> file = ReplacingFile::open("chart.svg", why, disk);
        ASSERT_TRUE(file);
        try {
            file->write("new");
        } catch (const IoError& e) {
            EXPECT_EQ(c.failure, Failure::Write) << e.what();
            // A write after a failed one must neither throw again, since nothing here would catch
            // it, nor bring its text into the chart.
            file->write("dropped after the failure");
        }
        EXPECT_EQ(file->commit(whyNot), c.committed);
        EXPECT_EQ(whyNot, c.reason);
    }
    // Compared after the block has destroyed the file, so a temporary entry removed by the
    // destructor counts as removed.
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
    CannotWrite why;
    // The returned pointer dies at the end of this statement, so the file is dropped with its text
    // written but not committed.
    ReplacingFile::open("chart.svg", why, disk)->write("new");
    EXPECT_EQ(disk.files, (std::map<std::string, std::string>{{"chart.svg", "old"}}));
}

// The reason is the one makeTemporary() gave. A name without a folder part is reported with the
// folder ".", not with an empty name.
TEST(ReplacingFile, NoTemporaryFileNoReplacingFile) {
    FakeDisk disk;
    disk.folderMissing = true;
    CannotWrite why;
    EXPECT_EQ(ReplacingFile::open("chart.svg", why, disk), nullptr);
    EXPECT_EQ(why.reason, "No such file or directory");
    EXPECT_EQ(why.folder, ".");
}

TEST(ReplacingFile, ADeviceIsWrittenAsItIs) {
    FakeDisk disk;
    // Creates the folder's entry with default facts; without it child() would not find "dev".
    disk.folders["dev/"];
    disk.devices.insert("dev/null");
    CannotWrite why;
    std::unique_ptr<ReplacingFile> file = ReplacingFile::open("/dev/null", why, disk);
    ASSERT_TRUE(file);
    file->write("new");
    // Checked before the commit: the bytes of a device are already there, with nothing to rename.
    EXPECT_EQ(disk.files["dev/null"], "new");
    runFatalEndActions();
    // No temporary file was made, so a fatal end has nothing to remove. The commit below must
    // still succeed.
    EXPECT_TRUE(disk.removedAtFatalEnd.empty());
    std::string whyNot;
    EXPECT_TRUE(file->commit(whyNot));
}

// The links a name goes through, on a disk whose user is 5 and whose
// folder shared/ is writable by all, sticky and root's (0): which are
// followed, and which file then holds the new chart.  The links stay.
struct LinkCase {
    const char* what;
    const char* path;
    std::map<std::string, FakeDisk::Link> links;
    const char* reason;  // why it cannot be written; "" when it can
    std::map<std::string, std::string> after;
};

const std::map<std::string, std::string> kUnchanged{{"chart.svg", "old"}};
const std::map<std::string, std::string> kReplaced{{"chart.svg", "new"}};
// The full text is compared, so rewording the message means changing it here too.
constexpr const char* kPlanted =
    "a symbolic link in a shared folder, owned by neither this user nor the folder's owner, is not followed";

class ReplacingFileLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ReplacingFileLinks, FollowedOnlyWhereAnOpenWouldFollowThem) {
    const LinkCase& c = GetParam();
    FakeDisk disk;
    disk.userId = 5;
    // Shared and owned by 0. User 5 may follow links here that belong to 5 or 0; one owned by 7 is
    // refused.
    disk.folders["shared/"] = {true, 0};
    // Owned by 9 but not shared, so the owner of a link in it does not matter: in a_chain the link
    // sub/b.svg belongs to 7 and is followed.
    disk.folders["sub/"] = {false, 9};
    disk.links = c.links;
    CannotWrite why;
    std::unique_ptr<ReplacingFile> file = ReplacingFile::open(c.path, why, disk);
    // Checked for files that open as well, where the reason must stay empty. A refused link names
    // no folder, because the folder is not what stands in the way.
    EXPECT_EQ(why.reason, c.reason);
    EXPECT_EQ(why.folder, "");
    if (file) {
        file->write("new");
        std::string whyNot;
        EXPECT_TRUE(file->commit(whyNot)) << whyNot;
    }
    EXPECT_EQ(disk.files, c.after);
}

// In a_chain, shared/a.svg belongs to the user and is followed; "../sub/b.svg", read from shared/,
// leads to sub/b.svg; its text "/chart.svg" starts again at the root and reaches chart.svg. The
// rule holds for folders on the way too: shared/dir is refused before chart.svg is looked up.
INSTANTIATE_TEST_SUITE_P(
    Links, ReplacingFileLinks,
    ::testing::Values(
        LinkCase{"to_a_file", "link.svg", {{"link.svg", {"chart.svg", 5}}}, "", kReplaced},
        LinkCase{"to_no_file_yet",
                 "link.svg",
                 {{"link.svg", {"sub/new.svg", 5}}},
                 "",
                 {{"chart.svg", "old"}, {"sub/new.svg", "new"}}},
        // Each link's text is read from the folder the link is in.
        LinkCase{"a_chain",
                 "shared/a.svg",
                 {{"shared/a.svg", {"../sub/b.svg", 5}}, {"sub/b.svg", {"/chart.svg", 7}}},
                 "",
                 kReplaced},
        LinkCase{"the_folder_owners_in_a_shared_folder",
                 "shared/c.svg",
                 {{"shared/c.svg", {"../chart.svg", 0}}},
                 "",
                 kReplaced},
        LinkCase{"planted_in_a_shared_folder",
                 "shared/c.svg",
                 {{"shared/c.svg", {"../chart.svg", 7}}},
                 kPlanted,
                 kUnchanged},
        LinkCase{"planted_further_down_a_chain",
                 "link.svg",
                 {{"link.svg", {"shared/c.svg", 5}}, {"shared/c.svg", {"../chart.svg", 7}}},
                 kPlanted,
                 kUnchanged},
        LinkCase{
            "a_planted_folder_on_the_way", "shared/dir/chart.svg", {{"shared/dir", {"..", 7}}}, kPlanted, kUnchanged},
        LinkCase{"a_loop",
                 "a.svg",
                 {{"a.svg", {"sub/b.svg", 5}}, {"sub/b.svg", {"../a.svg", 5}}},
                 "Too many levels of symbolic links",
                 kUnchanged}),
    [](const auto& test) { return std::string(test.param.what); });

// A file a link leads to is written only if it could be opened so; a
// folder where no file can be made is named, as the links spell it.
TEST(ReplacingFile, WhatCannotBeWrittenIsNamed) {
    FakeDisk disk;
    disk.folders["sub/"].writable = false;
    disk.readOnly.insert("chart.svg");
    // Both links belong to 0, the default user of the disk, and lie in a folder that is not
    // shared, so they are followed and the refusal comes from what they lead to.
    disk.links = {{"link.svg", {"chart.svg", 0}}, {"sub-link.svg", {"sub/../sub/new.svg", 0}}};
    const struct {
        const char* path;
        const char* reason;
        const char* folder;
    } cases[] = {
        {"link.svg", "Permission denied", ""},
        {"sub/new.svg", "Permission denied", "sub"},
        {"sub-link.svg", "Permission denied", "sub/../sub"},
        {"none/new.svg", "No such file or directory", "none"},
        {"/none/new.svg", "No such file or directory", "/none"},
    };
    // A read-only file is refused with an empty folder, since making a file there is not the
    // trouble. Otherwise the folder keeps its spelling: "sub/../sub" is not shortened to "sub",
    // and "/none" keeps its slash.
    for (const auto& c : cases) {
        CannotWrite why;
        EXPECT_EQ(ReplacingFile::open(c.path, why, disk), nullptr) << c.path;
        EXPECT_EQ(why.reason, c.reason) << c.path;
        EXPECT_EQ(why.folder, c.folder) << c.path;
    }
    // The disk is shared by all the cases, so this one check shows that no refusal left a
    // temporary file or a changed chart.
    EXPECT_EQ(disk.files, kUnchanged);
}

// A signal before the commit removes the temporary file; after it, the
// file in place is left alone.
TEST(ReplacingFile, AFatalEndRemovesTheTemporaryFileUntilCommitted) {
    FakeDisk disk;
    CannotWrite why;
    std::unique_ptr<ReplacingFile> file = ReplacingFile::open("chart.svg", why, disk);
    file->write("new");
    // Run while the file is open and uncommitted. The fake action just notes the name, so the
    // temporary entry is still there for the commit below.
    runFatalEndActions();
    std::string whyNot;
    EXPECT_EQ(disk.removedAtFatalEnd, std::vector<std::string>{".chart.svg.tmp"});
    ASSERT_TRUE(file->commit(whyNot));
    runFatalEndActions();
    // Still the one name from the first run: the commit has ended the registration. Otherwise the
    // second run would have added another.
    EXPECT_EQ(disk.removedAtFatalEnd.size(), 1u);
}

// The system's own calls, with a signal sent the moment the temporary file
// is made: before its removal could be registered.
struct SignalOnceMade : FileCalls {
    // Passes every call on to the real folder; makeTemporary() adds the signal and child() wraps
    // what it returns.
    class SignallingFolder : public Folder {
    public:
        explicit SignallingFolder(std::unique_ptr<Folder> folder) : folder_(std::move(folder)) {}
        bool shared() const override { return folder_->shared(); }
        UserId owner() const override { return folder_->owner(); }
        FolderEntry entry(const std::string& name) override { return folder_->entry(name); }
        bool readLink(const std::string& name, std::string& target, std::string& whyNot) override {
            return folder_->readLink(name, target, whyNot);
        }
        std::unique_ptr<Folder> child(const std::string& name, std::string& whyNot) override {
            // Folders further down the path must be wrapped as well, or a temporary file made in
            // one of them would come without the signal.
            return signalling(folder_->child(name, whyNot));
        }
        std::unique_ptr<SystemSink> openUnlessFile(const std::string& name, std::string& whyNot) override {
            return folder_->openUnlessFile(name, whyNot);
        }
        bool mayWrite(const std::string& name, std::string& whyNot) override { return folder_->mayWrite(name, whyNot); }
        std::unique_ptr<TemporaryFile> makeTemporary(const std::string& name, std::string& whyNot) override {
            // The file is already on the disk here, but the caller has no pointer to it yet and so
            // cannot have registered its removal.
            std::unique_ptr<TemporaryFile> made = folder_->makeTemporary(name, whyNot);
            ::raise(SIGTERM);
            return made;
        }

    private:
        std::unique_ptr<Folder> folder_;
    };
    static std::unique_ptr<Folder> signalling(std::unique_ptr<Folder> folder) {
        // A folder that could not be opened stays null, so the caller sees the failure and not a
        // wrapper around nothing.
        if (!folder) return nullptr;
        return std::make_unique<SignallingFolder>(std::move(folder));
    }

    bool isSeparator(char c) const override { return systemFileCalls().isSeparator(c); }
    std::size_t rootLength(const std::string& path) const override { return systemFileCalls().rootLength(path); }
    std::unique_ptr<Folder> folder(const std::string& root, std::string& whyNot) override {
        return signalling(systemFileCalls().folder(root, whyNot));
    }
    UserId user() const override { return systemFileCalls().user(); }
};

// A signal that comes between the making of the temporary file and the
// registration of its removal still removes it.
TEST(ReplacingFileDeathTest, ASignalWhileTheTemporaryFileIsMadeLeavesNone) {
    // A real folder on the disk, since these calls go to the system. The death test runs its
    // statement in a child process, which the signal ends, while this process looks at what is
    // left.
    const testing::ScratchFolder folder("replacing-signal");
    ASSERT_TRUE(folder.made());
    const std::string chart = folder.file("chart.svg");
    EXPECT_EXIT(
        {
            SignalOnceMade calls;
            CannotWrite why;
            const std::unique_ptr<ReplacingFile> file = ReplacingFile::open(chart, why, calls);
        },
        ::testing::KilledBySignal(SIGTERM),
        "");
    // Empty means neither a temporary file nor a chart. KilledBySignal above has shown that the
    // signal still ended the child and was not swallowed by the cleaning up.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace drill
