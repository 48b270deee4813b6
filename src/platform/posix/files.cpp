#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "byte_streams.h"
#include "file_calls.h"

namespace drill {

namespace {

std::string reason(int error) { return std::strerror(error); }

}  // namespace

bool sameFile(const std::string& path, const std::string& other) {
    struct stat a {};
    struct stat b {};
    if (::stat(path.c_str(), &a) != 0) return false;
    if (other == "-" ? ::fstat(STDIN_FILENO, &b) != 0 : ::stat(other.c_str(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool isStandardOutputFile(const std::string& path) {
    struct stat named {};
    struct stat out {};
    return ::stat(path.c_str(), &named) == 0 && ::fstat(STDOUT_FILENO, &out) == 0 && S_ISREG(out.st_mode) &&
           named.st_dev == out.st_dev && named.st_ino == out.st_ino;
}

namespace {

// A descriptor open for writing, closed when it goes, as the sink `Sink`
// (a device's, a temporary file's).  A write that puts nothing on a file
// can only mean that the disk is full.
template <class Sink>
class DescriptorFile : public Sink {
public:
    explicit DescriptorFile(int fd) : fd_(fd) {}
    ~DescriptorFile() override { close(); }
    DescriptorFile(const DescriptorFile&) = delete;
    DescriptorFile& operator=(const DescriptorFile&) = delete;

protected:
    void writeAll(std::string_view bytes) override { writeAllTo(fd_, bytes, ENOSPC); }
    // fsync, then closed.
    bool flushAndClose(std::string& whyNot) {
        const bool written = ::fsync(fd_) == 0 || errno == EINVAL;  // EINVAL: nothing to flush to
        const int error = errno;
        close();
        if (!written) whyNot = reason(error);
        return written;
    }
    int fd() const { return fd_; }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// A device or a pipe, written as it is.
using DeviceFile = DescriptorFile<SystemSink>;

// A folder held by a descriptor that only finds names in it (where the
// system has such descriptors), so that a folder one may search but not
// list can be held too.
#ifdef O_PATH
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// The permissions, owner and group a new file is to have: the old file's,
// or for a new one 0666 less the process's umask and the process's own.
struct Ownership {
    mode_t mode = 0;
    bool old = false;
    uid_t owner = 0;
    gid_t group = 0;
};

Ownership ownershipFor(int folder, const std::string& name) {
    Ownership wanted;
    struct stat old {};
    if (::fstatat(folder, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode)) {
        wanted.mode = old.st_mode & 07777;
        wanted.old = true;
        wanted.owner = old.st_uid;
        wanted.group = old.st_gid;
        return wanted;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    wanted.mode = 0666 & ~mask;
    return wanted;
}

// ".NAME.XXXXXX" with six letters or digits that differ from one call to
// the next and from one process to another.
std::string temporaryName(const std::string& name) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static unsigned long long calls = 0;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long mixed = static_cast<unsigned long long>(now.tv_nsec) ^
                               (static_cast<unsigned long long>(now.tv_sec) << 20) ^
                               (static_cast<unsigned long long>(::getpid()) << 40) ^ (++calls * 0x9E3779B97F4A7C15ULL);
    std::string made = "." + name + ".";
    for (int i = 0; i < 6; ++i) {
        made.push_back(kLetters[mixed % (sizeof kLetters - 1)]);
        mixed = mixed / (sizeof kLetters - 1) ^ (mixed << 17);
    }
    return made;
}

class PosixTemporaryFile : public DescriptorFile<TemporaryFile> {
public:
    PosixTemporaryFile(int fd, int folder, std::string name, std::string target, Ownership ownership)
        : DescriptorFile(fd),
          place_{folder, std::vector<char>(name.begin(), name.end())},
          target_(std::move(target)),
          ownership_(ownership) {
        place_.name.push_back('\0');
    }
    ~PosixTemporaryFile() override {
        close();
        ::close(place_.folder);
    }
    PosixTemporaryFile(const PosixTemporaryFile&) = delete;
    PosixTemporaryFile& operator=(const PosixTemporaryFile&) = delete;

    // The old file's owner and group, when they are not the new file's
    // already, where the system allows it (a user may give a file to no
    // one else): given once the file is written, so that it is the
    // program's own while it is.  Then its permissions, which a change of
    // owner may have taken set-user-ID and set-group-ID from.
    bool flushToDisk(std::string& whyNot) override {
        struct stat made {};
        if (ownership_.old && ::fstat(fd(), &made) == 0 &&
            (made.st_uid != ownership_.owner || made.st_gid != ownership_.group) &&
            ::fchown(fd(), ownership_.owner, ownership_.group) != 0 && errno != EPERM) {
            whyNot = reason(errno);
            close();
            return false;
        }
        ::fchmod(fd(), ownership_.mode);
        return flushAndClose(whyNot);
    }
    bool rename(std::string& whyNot) override {
        if (::renameat(place_.folder, place_.name.data(), place_.folder, target_.c_str()) == 0) return true;
        whyNot = reason(errno);
        return false;
    }
    void remove() override {
        close();
        ::unlinkat(place_.folder, place_.name.data(), 0);
    }
    AtFatalEnd removalAtFatalEnd() const override { return AtFatalEnd(unlinkAtFatalEnd, &place_); }

private:
    // Where it is, as the fatal end's unlinkat reads it.
    struct Place {
        int folder;
        std::vector<char> name;  // NUL-terminated
    };
    static void unlinkAtFatalEnd(const void* place) {
        const auto* p = static_cast<const Place*>(place);
        ::unlinkat(p->folder, p->name.data(), 0);
    }

    Place place_;
    std::string target_;
    Ownership ownership_;
};

class PosixFolder : public Folder {
public:
    PosixFolder(int fd, const struct stat& facts, std::string prefix)
        : fd_(fd), facts_(facts), prefix_(std::move(prefix)) {}
    ~PosixFolder() override { ::close(fd_); }
    PosixFolder(const PosixFolder&) = delete;
    PosixFolder& operator=(const PosixFolder&) = delete;

    // The folder `path` names from `from` (AT_FDCWD: the working folder),
    // whose names are `prefix` and theirs.
    static std::unique_ptr<Folder> open(int from, const std::string& path, int flags, std::string prefix,
                                        std::string& whyNot) {
        const int fd = ::openat(from, path.c_str(), kFolderFlags | flags);
        struct stat facts {};
        if (fd < 0 || ::fstat(fd, &facts) != 0) {
            whyNot = reason(errno);
            if (fd >= 0) ::close(fd);
            return nullptr;
        }
        return std::make_unique<PosixFolder>(fd, facts, std::move(prefix));
    }

    bool shared() const override { return (facts_.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH); }
    UserId owner() const override { return facts_.st_uid; }

    FolderEntry entry(const std::string& name) override {
        struct stat facts {};
        if (::fstatat(fd_, at(name).c_str(), &facts, AT_SYMLINK_NOFOLLOW) != 0) return {};
        const FolderEntry::Kind kind = S_ISLNK(facts.st_mode)   ? FolderEntry::Kind::Link
                                       : S_ISDIR(facts.st_mode) ? FolderEntry::Kind::Folder
                                                                : FolderEntry::Kind::Other;
        return {kind, facts.st_uid};
    }

    bool readLink(const std::string& name, std::string& target, std::string& whyNot) override {
        std::vector<char> text(256);
        for (;;) {
            const ssize_t got = ::readlinkat(fd_, at(name).c_str(), text.data(), text.size());
            if (got < 0) {
                whyNot = reason(errno);
                return false;
            }
            if (static_cast<std::size_t>(got) < text.size()) {
                target.assign(text.data(), static_cast<std::size_t>(got));
                return true;
            }
            text.resize(text.size() * 2);
        }
    }

    std::unique_ptr<Folder> child(const std::string& name, std::string& whyNot) override {
        return open(fd_, at(name), O_NOFOLLOW, "", whyNot);
    }

    std::unique_ptr<SystemSink> openUnlessFile(const std::string& name, std::string& whyNot) override {
        struct stat existing {};
        if (::fstatat(fd_, at(name).c_str(), &existing, 0) != 0 || S_ISREG(existing.st_mode)) return nullptr;
        const int fd = ::openat(fd_, at(name).c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            whyNot = reason(errno);
            return nullptr;
        }
        // A file put there since it was looked at is replaced as a file.
        if (::fstat(fd, &existing) == 0 && S_ISREG(existing.st_mode)) {
            ::close(fd);
            return nullptr;
        }
        return std::make_unique<DeviceFile>(fd);
    }

    bool mayWrite(const std::string& name, std::string& whyNot) override {
        const int fd = ::openat(fd_, at(name).c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
        if (errno == ENOENT) return true;
        whyNot = reason(errno);
        return false;
    }

    std::unique_ptr<TemporaryFile> makeTemporary(const std::string& name, std::string& whyNot) override {
        const Ownership ownership = ownershipFor(fd_, at(name));
        const int folder = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
        if (folder < 0) {
            whyNot = reason(errno);
            return nullptr;
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string made = prefix_ + temporaryName(name);
            const int fd = ::openat(folder, made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd >= 0) return std::make_unique<PosixTemporaryFile>(fd, folder, std::move(made), at(name), ownership);
            if (errno != EEXIST) break;
        }
        whyNot = reason(errno);
        ::close(folder);
        return nullptr;
    }

private:
    // `name` as the calls on `fd_` take it.
    std::string at(const std::string& name) const { return prefix_ + name; }

    int fd_;
    struct stat facts_;
    // "/" for the root, whose names are given whole ("/tmp"): an emulator
    // that runs the program over another system's files (qemu-user's -L)
    // looks for whole names there first, and would take the root itself
    // for that system's.
    std::string prefix_;
};

class PosixFileCalls : public FileCalls {
public:
    bool isSeparator(char c) const override { return c == '/'; }
    std::size_t rootLength(const std::string& path) const override { return !path.empty() && path[0] == '/' ? 1 : 0; }
    std::unique_ptr<Folder> folder(const std::string& root, std::string& whyNot) override {
        return PosixFolder::open(AT_FDCWD, root.empty() ? "." : root, 0, root.empty() ? "" : "/", whyNot);
    }
    UserId user() const override { return ::geteuid(); }
};

}  // namespace

FileCalls& systemFileCalls() {
    static PosixFileCalls calls;
    return calls;
}

}  // namespace drill
