#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "byte_streams.h"
#include "file_calls.h"

namespace drill {

namespace {

std::string reason(int error) { return std::strerror(error); }

// The file a name stands for: a symbolic link's target, so that replacing
// the file keeps the link; the name itself when it names no file yet.
std::string targetOf(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
    return path;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The permissions a new file gets (0666 less the process's umask), or
// those of the file it replaces.
mode_t modeFor(const std::string& target) {
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) return old.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool sameFile(const std::string& path, const std::string& other) {
    struct stat a {};
    struct stat b {};
    if (::stat(path.c_str(), &a) != 0) return false;
    if (other == "-" ? ::fstat(STDIN_FILENO, &b) != 0 : ::stat(other.c_str(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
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
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// A device or a pipe, written as it is.
using DeviceFile = DescriptorFile<SystemSink>;

class PosixTemporaryFile : public DescriptorFile<TemporaryFile> {
public:
    PosixTemporaryFile(int fd, std::vector<char> name, std::string target)
        : DescriptorFile(fd), name_(std::move(name)), target_(std::move(target)) {}

    bool flushToDisk(std::string& whyNot) override { return flushAndClose(whyNot); }
    bool rename(std::string& whyNot) override {
        if (::rename(name_.data(), target_.c_str()) == 0) return true;
        whyNot = reason(errno);
        return false;
    }
    void remove() override {
        close();
        ::unlink(name_.data());
    }
    AtFatalEnd removalAtFatalEnd() const override { return AtFatalEnd(unlinkAtFatalEnd, name_.data()); }

private:
    static void unlinkAtFatalEnd(const void* name) { ::unlink(static_cast<const char*>(name)); }

    std::vector<char> name_;  // NUL-terminated, as the fatal end's unlink reads it
    std::string target_;
};

class PosixFileCalls : public FileCalls {
public:
    std::unique_ptr<SystemSink> openUnlessFile(const std::string& path, std::string& whyNot) override {
        const std::string target = targetOf(path);
        struct stat existing {};
        if (::stat(target.c_str(), &existing) != 0 || S_ISREG(existing.st_mode)) return nullptr;
        const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            whyNot = reason(errno);
            return nullptr;
        }
        return std::make_unique<DeviceFile>(fd);
    }

    std::unique_ptr<TemporaryFile> makeTemporary(const std::string& path, std::string& whyNot) override {
        std::string target = targetOf(path);
        const std::string pattern = folderOf(target) + "/." + nameOf(target) + ".XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            whyNot = reason(errno);
            return nullptr;
        }
        ::fchmod(fd, modeFor(target));
        return std::make_unique<PosixTemporaryFile>(fd, std::move(name), std::move(target));
    }
};

}  // namespace

FileCalls& systemFileCalls() {
    static PosixFileCalls calls;
    return calls;
}

}  // namespace drill
