#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "byte_streams.h"
#include "removal_on_signal.h"

namespace drill {

namespace {

std::string reason(int error) { return std::strerror(error); }

// Reads `fd` to its end.
bool readAll(int fd, std::string& text, std::string& whyNot) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            return true;
        } else if (errno != EINTR) {
            whyNot = reason(errno);
            return false;
        }
    }
}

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

bool readWholeFile(const std::string& path, std::string& text, std::string& whyNot, bool& opened) {
    text.clear();
    if (path == "-") {
        opened = true;
        return readAll(STDIN_FILENO, text, whyNot);
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    opened = fd >= 0;
    if (!opened) {
        whyNot = reason(errno);
        return false;
    }
    const bool read = readAll(fd, text, whyNot);
    ::close(fd);
    return read;
}

bool sameFile(const std::string& path, const std::string& other) {
    struct stat a {};
    struct stat b {};
    if (::stat(path.c_str(), &a) != 0) return false;
    if (other == "-" ? ::fstat(STDIN_FILENO, &b) != 0 : ::stat(other.c_str(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

struct ReplacingFile::System {
    std::string target;
    std::vector<char> temporary;  // its name, as the signal handler reads it; empty when written directly
    int fd = -1;
    std::optional<FdSink> sink;  // the writes to `fd`
    bool committed = false;
};

std::unique_ptr<ReplacingFile> ReplacingFile::open(const std::string& path, std::string& whyNot) {
    auto system = std::make_unique<System>();
    system->target = targetOf(path);
    struct stat existing {};
    if (::stat(system->target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        system->fd = ::open(system->target.c_str(), O_WRONLY | O_CLOEXEC);
        if (system->fd < 0) {
            whyNot = reason(errno);
            return nullptr;
        }
        return std::unique_ptr<ReplacingFile>(new ReplacingFile(std::move(system)));
    }
    const std::string pattern = folderOf(system->target) + "/." + nameOf(system->target) + ".XXXXXX";
    system->temporary.assign(pattern.begin(), pattern.end());
    system->temporary.push_back('\0');
    system->fd = ::mkostemp(system->temporary.data(), O_CLOEXEC);
    if (system->fd < 0) {
        whyNot = reason(errno);
        return nullptr;
    }
    removeOnFatalSignal(system->temporary.data());
    ::fchmod(system->fd, modeFor(system->target));
    return std::unique_ptr<ReplacingFile>(new ReplacingFile(std::move(system)));
}

ReplacingFile::ReplacingFile(std::unique_ptr<System> system) : system_(std::move(system)) {
    system_->sink.emplace(system_->fd, ENOSPC);
}

ReplacingFile::~ReplacingFile() {
    if (system_->fd >= 0) ::close(system_->fd);
    if (!system_->committed && !system_->temporary.empty()) {
        ::unlink(system_->temporary.data());
        removeOnFatalSignal(nullptr);
    }
}

void ReplacingFile::write(std::string_view bytes) { system_->sink->write(bytes); }

bool ReplacingFile::commit(std::string& whyNot) {
    // After a failed write (a full disk, say), what is written so far never
    // takes the file's place.
    if (system_->sink->broken()) return false;
    if (system_->temporary.empty()) {
        system_->committed = true;
        return true;
    }
    // On the disk before it takes the old file's place, so that a crash of
    // the machine leaves one file or the other, never half of one.
    const bool written = ::fsync(system_->fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(system_->fd);
    system_->fd = -1;
    if (!written) {
        whyNot = reason(error);
        return false;
    }
    if (::rename(system_->temporary.data(), system_->target.c_str()) != 0) {
        whyNot = reason(errno);
        return false;
    }
    system_->committed = true;
    removeOnFatalSignal(nullptr);
    return true;
}

}  // namespace drill
