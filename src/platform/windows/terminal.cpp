#include "terminal.h"

#include "byte_streams.h"
#include "exit_guard.h"
#include "io_error.h"

namespace drill {

namespace {

Key keyOf(const KEY_EVENT_RECORD& event) {
    switch (event.wVirtualKeyCode) {
    case VK_BACK: return Key::of(Key::Kind::Backspace);
    case VK_LEFT: return Key::of(Key::Kind::LeftArrow);
    case VK_ESCAPE: return Key::of(Key::Kind::Escape);
    case VK_RETURN: return Key::of(Key::Kind::Enter);
    default: break;
    }
    const wchar_t c = event.uChar.UnicodeChar;
    if (c >= 32 && c <= 126) return Key::character(static_cast<char>(c));
    return Key::of(Key::Kind::Ignored);
}

// How many bytes the UTF-8 character that starts with `lead` has.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;  // a stray byte: converted on its own (to U+FFFD)
}

}  // namespace

bool isConsoleWindow(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

Key ConsoleWindowKeys::nextKey() {
    if (repeats_ > 0) {
        --repeats_;
        return repeated_;
    }
    for (;;) {
        INPUT_RECORD record;
        DWORD got = 0;
        if (!::ReadConsoleInputW(input_, &record, 1, &got)) {
            throw IoError(IoError::Direction::Read, windowsErrorText(::GetLastError()));
        }
        if (got == 0 || record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) continue;
        const Key key = keyOf(record.Event.KeyEvent);
        if (key.kind == Key::Kind::Ignored) continue;
        if (record.Event.KeyEvent.wRepeatCount > 1) {
            repeated_ = key;
            repeats_ = record.Event.KeyEvent.wRepeatCount - 1;
        }
        return key;
    }
}

void ConsoleWindowSink::writeAll(std::string_view bytes) {
    std::string text = partial_;
    text.append(bytes);
    // Whole characters only; an unfinished one at the end waits.
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(text[end]));
        if (end + length > text.size()) break;
        end += length;
    }
    partial_ = text.substr(end);
    if (end == 0) return;
    const std::wstring utf16 = wide(std::string_view(text).substr(0, end));
    std::size_t done = 0;
    while (done < utf16.size()) {
        DWORD put = 0;
        if (!::WriteConsoleW(output_, utf16.data() + done, static_cast<DWORD>(utf16.size() - done), &put, nullptr) ||
            put == 0) {
            throw IoError(IoError::Direction::Write, windowsErrorText(::GetLastError()));
        }
        done += put;
    }
}

// --- The window's modes, put back however the program ends ---

namespace {

// The window's modes as the program found them.  The handler of a fatal
// end reads this, so it lives at namespace scope.
struct SavedModes {
    HANDLE input = INVALID_HANDLE_VALUE;
    HANDLE output = INVALID_HANDLE_VALUE;
    DWORD inputMode = 0;
    DWORD outputMode = 0;
    bool inputChanged = false;
    bool outputChanged = false;
};
SavedModes gModes;

void restoreModes() {
    if (gModes.inputChanged) ::SetConsoleMode(gModes.input, gModes.inputMode);
    if (gModes.outputChanged) ::SetConsoleMode(gModes.output, gModes.outputMode);
    gModes.inputChanged = false;
    gModes.outputChanged = false;
}

void restoreModesAtFatalEnd(const void* /*nothing*/) { restoreModes(); }

}  // namespace

// Keys one at a time and unechoed (the program echoes them itself); Ctrl-C
// still reaches the control handler.
void takeConsoleInput(HANDLE input) {
    DWORD mode = 0;
    if (!::GetConsoleMode(input, &mode)) return;
    gModes.input = input;
    gModes.inputMode = mode;
    if (::SetConsoleMode(input, (mode & ~(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT)) | ENABLE_PROCESSED_INPUT)) {
        gModes.inputChanged = true;
    }
}

// Cursor movements as the program writes them; false when the window cannot
// take them (a console older than Windows 10), which then gets the bytes of
// a plain stream.
bool takeConsoleOutput(HANDLE output) {
    DWORD mode = 0;
    if (!::GetConsoleMode(output, &mode)) return false;
    gModes.output = output;
    gModes.outputMode = mode;
    if (!::SetConsoleMode(output, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) return false;
    gModes.outputChanged = true;
    return true;
}

AtFatalEnd restoringAtFatalEnd() { return AtFatalEnd(restoreModesAtFatalEnd, nullptr); }

void restoreConsoleSettings() { restoreModes(); }

}  // namespace drill
