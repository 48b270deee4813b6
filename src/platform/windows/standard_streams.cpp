#include "standard_streams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "byte_streams.h"
#include "terminal.h"

namespace drill {

void setUpStandardStreams() {
    // Without this, the C runtime turns every "\n" of the usage text and the
    // messages into "\r\n", and input read through it would lose its CRs.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

std::unique_ptr<ByteSink> standardOutputSink() {
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    // A console window shows UTF-8 text (a chart's block characters) only
    // as UTF-16.
    if (isConsoleWindow(out)) return std::make_unique<ConsoleWindowSink>(out);
    return std::make_unique<HandleSink>(out);
}

namespace {

// A sink on a handle of its own, closed when it goes.
class FileSink : public HandleSink {
public:
    explicit FileSink(HANDLE handle) : HandleSink(handle), handle_(handle) {}
    ~FileSink() override { ::CloseHandle(handle_); }
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

private:
    HANDLE handle_;
};

}  // namespace

std::unique_ptr<ByteSink> openOutputFile(const std::string& path, std::string& whyNot) {
    const int wide = ::MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    std::wstring name(static_cast<std::size_t>(wide > 0 ? wide : 1), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, name.data(), wide);
    const HANDLE file =
        ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        whyNot = windowsErrorText(::GetLastError());
        return nullptr;
    }
    return std::make_unique<FileSink>(file);
}

std::optional<TerminalSize> standardOutputTerminalSize() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!::GetConsoleScreenBufferInfo(::GetStdHandle(STD_OUTPUT_HANDLE), &info)) return std::nullopt;
    return TerminalSize{info.srWindow.Right - info.srWindow.Left + 1, info.srWindow.Bottom - info.srWindow.Top + 1};
}

bool standardErrorIsTerminal() { return isConsoleWindow(::GetStdHandle(STD_ERROR_HANDLE)); }

void writeStandardError(std::string_view text) {
    try {
        const HANDLE err = ::GetStdHandle(STD_ERROR_HANDLE);
        if (isConsoleWindow(err)) {
            ConsoleWindowSink(err).write(text);
        } else {
            HandleSink(err).write(text);
        }
    } catch (const IoError&) {
        // Nowhere left to say it.
    }
}

}  // namespace drill
