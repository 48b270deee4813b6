/*
 * Reads and writes bytes through Windows handles, one byte at a time out of a 64 KiB buffer on
 * input and in a loop until everything is taken on output. A failed call on either path has its
 * error code put into words and thrown as an IoError. The UTF-8 to UTF-16 conversion stands apart
 * from both.
 */
#include "byte_streams.h"

#include <cerrno>
#include <cstring>

namespace drill {

std::string windowsErrorText(DWORD error) {
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return std::strerror(ENOSPC);
    case ERROR_INVALID_HANDLE: return std::strerror(EBADF);
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return std::strerror(EPIPE);
    case ERROR_ACCESS_DENIED: return std::strerror(EACCES);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return std::strerror(ENOENT);
    default: break;
    }
    char text[256] = {};
    const DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                          nullptr,
                                          error,
                                          MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                          text,
                                          sizeof text,
                                          nullptr);
    std::string message(text, length);
    // Text such as "Reason.\r\n" loses its last three characters here and can stand inside a
    // longer message. When FormatMessageA fails, length is 0 and the number is shown instead.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.')) {
        message.pop_back();
    }
    return message.empty() ? "error " + std::to_string(error) : message;
}

std::wstring wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    // The first call only counts the UTF-16 units, the second fills the string.
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
    return text;
}

int HandleByteSource::next() {
    if (pos_ < len_) return buffer_[pos_++];
    while (!ended_) {
        DWORD got = 0;
        if (::ReadFile(handle_, buffer_, sizeof buffer_, &got, nullptr)) {
            if (got == 0) break;  // the end of a file
            len_ = got;
            pos_ = 0;
            return buffer_[pos_++];
        }
        const DWORD error = ::GetLastError();
        if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) break;  // the writer is done
        throw IoError(IoError::Direction::Read, windowsErrorText(error));
    }
    // Remembered so that later calls return kEnd without reading the handle again.
    ended_ = true;
    return kEnd;
}

void writeAllTo(HANDLE handle, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD put = 0;
        // WriteFile takes a 32-bit count, so a piece is at most 1 GiB: 2.5 GiB need at least three
        // calls.
        const auto size = static_cast<DWORD>(bytes.size() - done < (1U << 30) ? bytes.size() - done : (1U << 30));
        if (::WriteFile(handle, bytes.data() + done, size, &put, nullptr) && put > 0) {
            // A write may take fewer bytes than offered; the next round starts after those taken.
            done += put;
            continue;
        }
        throw IoError(IoError::Direction::Write, windowsErrorText(::GetLastError()));
    }
}

}  // namespace drill
