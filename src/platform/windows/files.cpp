#include "files.h"

#include <windows.h>

#include <utility>

#include "byte_streams.h"
#include "file_calls.h"

namespace drill {

namespace {

// The file's identity: its volume and its index on it.
bool identityOf(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info) {
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && ::GetFileInformationByHandle(handle, &info);
}

bool identityOf(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    HANDLE handle = ::CreateFileW(wide(path).c_str(),
                                  0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr,
                                  OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS,
                                  nullptr);
    const bool known = identityOf(handle, info);
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    return known;
}

}  // namespace

bool sameFile(const std::string& path, const std::string& other) {
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    if (!identityOf(path, a)) return false;
    if (!(other == "-" ? identityOf(::GetStdHandle(STD_INPUT_HANDLE), b) : identityOf(other, b))) return false;
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

bool isStandardOutputFile(const std::string& path) {
    HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    if (out == INVALID_HANDLE_VALUE || out == nullptr || ::GetFileType(out) != FILE_TYPE_DISK) return false;
    if (!identityOf(out, a) || !identityOf(path, b)) return false;
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

namespace {

// A handle open for writing, closed when it goes, as the sink `Sink` (a
// device's, a temporary file's).
template <class Sink>
class HandleFile : public Sink {
public:
    explicit HandleFile(HANDLE handle) : handle_(handle) {}
    ~HandleFile() override { close(); }
    HandleFile(const HandleFile&) = delete;
    HandleFile& operator=(const HandleFile&) = delete;

protected:
    void writeAll(std::string_view bytes) override { writeAllTo(handle_, bytes); }
    // FlushFileBuffers, then closed.
    bool flushAndClose(std::string& whyNot) {
        const bool written = ::FlushFileBuffers(handle_) != 0;
        const DWORD error = ::GetLastError();
        close();
        if (!written) whyNot = windowsErrorText(error);
        return written;
    }
    void close() {
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

// A device (NUL, CON), written as it is.
using DeviceFile = HandleFile<SystemSink>;

class WindowsTemporaryFile : public HandleFile<TemporaryFile> {
public:
    WindowsTemporaryFile(HANDLE handle, std::wstring name, std::wstring target)
        : HandleFile(handle), name_(std::move(name)), target_(std::move(target)) {}

    bool flushToDisk(std::string& whyNot) override { return flushAndClose(whyNot); }
    bool rename(std::string& whyNot) override {
        if (::MoveFileExW(name_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        whyNot = windowsErrorText(::GetLastError());
        return false;
    }
    void remove() override {
        close();
        ::DeleteFileW(name_.c_str());
    }
    AtFatalEnd removalAtFatalEnd() const override { return AtFatalEnd(deleteAtFatalEnd, name_.c_str()); }

private:
    static void deleteAtFatalEnd(const void* name) { ::DeleteFileW(static_cast<const wchar_t*>(name)); }

    std::wstring name_;  // as the fatal end's DeleteFileW reads it
    std::wstring target_;
};

// A folder by its name, ending in a separator ("" for the working folder,
// "C:" for the working folder of a drive).  Its names are looked at as
// the system finds them: a reparse point (a symbolic link, a junction) is
// taken for what it leads to, and a file's owner is left to the system's
// inheritance of permissions.
class WindowsFolder : public Folder {
public:
    explicit WindowsFolder(std::string path) : path_(std::move(path)) {}

    bool shared() const override { return false; }
    UserId owner() const override { return 0; }

    FolderEntry entry(const std::string& name) override {
        const DWORD attributes = ::GetFileAttributesW(wide(path_ + name).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return {};
        return {(attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FolderEntry::Kind::Folder : FolderEntry::Kind::Other, 0};
    }

    bool readLink(const std::string& /*name*/, std::string& /*target*/, std::string& whyNot) override {
        whyNot = windowsErrorText(ERROR_NOT_A_REPARSE_POINT);
        return false;
    }

    std::unique_ptr<Folder> child(const std::string& name, std::string& whyNot) override {
        const std::string path = path_ + name;
        // A folder that is not there is said so, as the system says it of
        // a file (rather than as "an invalid directory name").
        const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            whyNot = windowsErrorText(::GetLastError());
            return nullptr;
        }
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            whyNot = windowsErrorText(ERROR_DIRECTORY);
            return nullptr;
        }
        return std::make_unique<WindowsFolder>(path + "\\");
    }

    std::unique_ptr<SystemSink> openUnlessFile(const std::string& name, std::string& /*whyNot*/) override {
        // A device (NUL, CON) has no place to take: it is written directly.
        // A name that cannot be opened so is left to the temporary file,
        // which says what is wrong.
        HANDLE existing = ::CreateFileW(wide(path_ + name).c_str(),
                                        GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr,
                                        OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL,
                                        nullptr);
        if (existing == INVALID_HANDLE_VALUE) return nullptr;
        if (::GetFileType(existing) != FILE_TYPE_DISK) return std::make_unique<DeviceFile>(existing);
        ::CloseHandle(existing);
        return nullptr;
    }

    bool mayWrite(const std::string& /*name*/, std::string& /*whyNot*/) override { return true; }

    std::unique_ptr<TemporaryFile> makeTemporary(const std::string& name, std::string& whyNot) override {
        const std::wstring folder = wide(path_.empty() ? "." : path_);
        wchar_t made[MAX_PATH];
        if (::GetTempFileNameW(folder.c_str(), L"dc", 0, made) == 0) {
            whyNot = windowsErrorText(::GetLastError());
            return nullptr;
        }
        HANDLE handle = ::CreateFileW(made, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            whyNot = windowsErrorText(::GetLastError());
            ::DeleteFileW(made);
            return nullptr;
        }
        return std::make_unique<WindowsTemporaryFile>(handle, made, wide(path_ + name));
    }

private:
    std::string path_;
};

class WindowsFileCalls : public FileCalls {
public:
    bool isSeparator(char c) const override { return c == '/' || c == '\\'; }

    // "\\server\share\", "C:\", "C:" and "\": where a name starts that does
    // not start in the working folder.
    std::size_t rootLength(const std::string& path) const override {
        if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
            std::size_t at = 2;
            for (int parts = 0; parts < 2 && at < path.size(); ++parts) {
                while (at < path.size() && !isSeparator(path[at])) ++at;
                if (at < path.size()) ++at;
            }
            return at;
        }
        if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && isSeparator(path[2]) ? 3 : 2;
        return !path.empty() && isSeparator(path[0]) ? 1 : 0;
    }

    std::unique_ptr<Folder> folder(const std::string& root, std::string& /*whyNot*/) override {
        return std::make_unique<WindowsFolder>(root);
    }

    UserId user() const override { return 0; }
};

}  // namespace

FileCalls& systemFileCalls() {
    static WindowsFileCalls calls;
    return calls;
}

}  // namespace drill
