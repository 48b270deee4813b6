#include "files.h"

#include <windows.h>

#include <optional>

#include "byte_streams.h"
#include "removal_on_signal.h"

namespace drill {

namespace {

bool readAll(HANDLE handle, std::string& text, std::string& whyNot) {
    char buffer[1 << 16];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return true;  // the writer is done
            whyNot = windowsErrorText(error);
            return false;
        }
        if (got == 0) return true;
        text.append(buffer, got);
    }
}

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

bool readWholeFile(const std::string& path, std::string& text, std::string& whyNot, bool& opened) {
    text.clear();
    if (path == "-") {
        HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
        opened = true;
        if (in == INVALID_HANDLE_VALUE || in == nullptr) {
            whyNot = windowsErrorText(ERROR_INVALID_HANDLE);
            return false;
        }
        return readAll(in, text, whyNot);
    }
    HANDLE file = ::CreateFileW(
        wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    opened = file != INVALID_HANDLE_VALUE;
    if (!opened) {
        whyNot = windowsErrorText(::GetLastError());
        return false;
    }
    const bool read = readAll(file, text, whyNot);
    ::CloseHandle(file);
    return read;
}

bool sameFile(const std::string& path, const std::string& other) {
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    if (!identityOf(path, a)) return false;
    if (!(other == "-" ? identityOf(::GetStdHandle(STD_INPUT_HANDLE), b) : identityOf(other, b))) return false;
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

struct ReplacingFile::System {
    std::wstring target;
    std::wstring temporary;  // empty when written directly
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::optional<HandleSink> sink;  // the writes to `handle`
    bool committed = false;
};

std::unique_ptr<ReplacingFile> ReplacingFile::open(const std::string& path, std::string& whyNot) {
    auto system = std::make_unique<System>();
    system->target = wide(path);
    // A device (NUL, CON) has no place to take: it is written directly.
    HANDLE existing = ::CreateFileW(system->target.c_str(),
                                    GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr,
                                    OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
    if (existing != INVALID_HANDLE_VALUE) {
        if (::GetFileType(existing) != FILE_TYPE_DISK) {
            system->handle = existing;
            return std::unique_ptr<ReplacingFile>(new ReplacingFile(std::move(system)));
        }
        ::CloseHandle(existing);
    }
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
    system->temporary = name;
    system->handle = ::CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (system->handle == INVALID_HANDLE_VALUE) {
        whyNot = windowsErrorText(::GetLastError());
        ::DeleteFileW(name);
        return nullptr;
    }
    removeOnFatalSignal(system->temporary.c_str());
    return std::unique_ptr<ReplacingFile>(new ReplacingFile(std::move(system)));
}

ReplacingFile::ReplacingFile(std::unique_ptr<System> system) : system_(std::move(system)) {
    system_->sink.emplace(system_->handle);
}

ReplacingFile::~ReplacingFile() {
    if (system_->handle != INVALID_HANDLE_VALUE) ::CloseHandle(system_->handle);
    if (!system_->committed && !system_->temporary.empty()) {
        ::DeleteFileW(system_->temporary.c_str());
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
    const bool written = ::FlushFileBuffers(system_->handle) != 0;
    const DWORD error = ::GetLastError();
    ::CloseHandle(system_->handle);
    system_->handle = INVALID_HANDLE_VALUE;
    if (!written) {
        whyNot = windowsErrorText(error);
        return false;
    }
    if (!::MoveFileExW(
            system_->temporary.c_str(), system_->target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        whyNot = windowsErrorText(::GetLastError());
        return false;
    }
    system_->committed = true;
    removeOnFatalSignal(nullptr);
    return true;
}

}  // namespace drill
