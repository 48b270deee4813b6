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

class WindowsFileCalls : public FileCalls {
public:
    std::unique_ptr<SystemSink> openUnlessFile(const std::string& path, std::string& /*whyNot*/) override {
        // A device (NUL, CON) has no place to take: it is written directly.
        // A name that cannot be opened so is left to the temporary file,
        // which says what is wrong.
        HANDLE existing = ::CreateFileW(wide(path).c_str(),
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

    std::unique_ptr<TemporaryFile> makeTemporary(const std::string& path, std::string& whyNot) override {
        const std::size_t slash = path.find_last_of("/\\");
        const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
        // A folder that is not there is said so, as the system says it of a
        // file (rather than as "an invalid directory name").
        if (::GetFileAttributesW(wide(folder).c_str()) == INVALID_FILE_ATTRIBUTES) {
            whyNot = windowsErrorText(::GetLastError());
            return nullptr;
        }
        wchar_t name[MAX_PATH];
        if (::GetTempFileNameW(wide(folder).c_str(), L"dc", 0, name) == 0) {
            whyNot = windowsErrorText(::GetLastError());
            return nullptr;
        }
        HANDLE handle = ::CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            whyNot = windowsErrorText(::GetLastError());
            ::DeleteFileW(name);
            return nullptr;
        }
        return std::make_unique<WindowsTemporaryFile>(handle, name, wide(path));
    }
};

}  // namespace

FileCalls& systemFileCalls() {
    static WindowsFileCalls calls;
    return calls;
}

}  // namespace drill
