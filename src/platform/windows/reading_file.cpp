/*
 * Opens a named file, or standard input for "-", as a ByteReader that calls ReadFile on the raw
 * handle. A failed open is reported through whyNot and a null result, a failed read by throwing
 * IoError.
 */
#include "reading_file.h"

#include <windows.h>

#include <algorithm>

#include "byte_streams.h"
#include "io_error.h"

namespace drill {

namespace {

// A handle read as it is, closed when the reader goes unless it is standard
// input, which is not the reader's own.
class HandleReader : public ByteReader {
public:
    HandleReader(HANDLE handle, bool owned) : handle_(handle), owned_(owned) {}
    ~HandleReader() override {
        if (owned_) ::CloseHandle(handle_);
    }
    // A copy would close the same handle a second time.
    HandleReader(const HandleReader&) = delete;
    HandleReader& operator=(const HandleReader&) = delete;

    std::size_t read(char* buffer, std::size_t size) override {
        if (handle_ == INVALID_HANDLE_VALUE || handle_ == nullptr) {
            throw IoError(IoError::Direction::Read, windowsErrorText(ERROR_INVALID_HANDLE));
        }
        DWORD got = 0;
        // ReadFile counts in a 32-bit DWORD, so one call asks for at most 1 GiB: a 5 GiB request
        // returns no more than that, and the caller reads on.
        const auto wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1U << 30));
        if (!::ReadFile(handle_, buffer, wanted, &got, nullptr)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;  // the writer is done
            throw IoError(IoError::Direction::Read, windowsErrorText(error));
        }
        return got;
    }

private:
    HANDLE handle_;
    bool owned_;
};

}  // namespace

std::unique_ptr<ByteReader> openForReading(const std::string& path, std::string& whyNot) {
    // A missing standard input is not noticed here; the first read throws.
    if (path == "-") return std::make_unique<HandleReader>(::GetStdHandle(STD_INPUT_HANDLE), false);
    HANDLE file = ::CreateFileW(
        wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        whyNot = windowsErrorText(::GetLastError());
        return nullptr;
    }
    return std::make_unique<HandleReader>(file, true);
}

}  // namespace drill
