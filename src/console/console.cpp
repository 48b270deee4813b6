#include "console.h"

namespace drill {

namespace {

bool isAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

void Console::put(std::string_view bytes, std::size_t columns) {
    if (static_cast<std::size_t>(column_) + columns > kWidth) lineBreak();
    pending_.append(bytes);
    column_ += static_cast<int>(columns);
    if (column_ == kWidth) lineBreak();
    if (pending_.size() >= kFlushThreshold) flush();
}

void Console::writeItem(const ConsoleText& text) {
    if (encoding_.isBuiltIn()) put(text.bytes(encoding_.builtIn()), text.columns());
    else put(encoded(text), text.columns());
}

std::string_view Console::encoded(const ConsoleText& text) {
    const std::string_view utf8 = text.bytes(Charset::Utf8);
    auto [at, added] = encodedTexts_.try_emplace(utf8.data());
    if (added) {
        for (std::size_t pos = 0; pos < utf8.size();) encoding_.append(at->second, decodeUtf8(utf8, pos));
    }
    return at->second;
}

void Console::writeItem(std::string_view utf8) {
    // Numbers, echoed keys and the input marker are ASCII, the same bytes in
    // every character set, and shorter than a line.
    if (utf8.size() <= kWidth && isAscii(utf8)) {
        put(utf8, utf8.size());
        return;
    }
    if (static_cast<std::size_t>(column_) + utf8Characters(utf8) > kWidth) lineBreak();
    for (std::size_t pos = 0; pos < utf8.size();) {
        encoding_.append(pending_, decodeUtf8(utf8, pos));
        if (++column_ == kWidth) {
            pending_ += '\n';
            column_ = 0;
        }
    }
}

void Console::writeLine(const ConsoleText& text) {
    writeItem(text);
    lineBreak();
}

void Console::lineBreak() {
    pending_ += '\n';
    column_ = 0;
}

void Console::eraseBack() {
    if (column_ == 0 && atTerminal()) {
        // The character stands in the last column of the row above, where
        // the console broke the line after it: a back-step cannot reach it.
        // Up one row, to column 80 (counted from 1), and erase to the end.
        pending_.append("\x1b[A\x1b[80G\x1b[K");
        column_ = kWidth - 1;
        return;
    }
    // The blank moves the cursor on by one, and the second back-step returns
    // it: the column ends where the erased character stood.
    pending_.append("\b \b");
    if (column_ > 0) --column_;
}

Key Console::readKey() {
    if (!keys_.ready()) flush();
    return keys_.nextKey();
}

void Console::flush() {
    if (!pending_.empty()) {
        try {
            out_.write(pending_);
        } catch (...) {
            // A sink that failed has reported it; what it could not take is
            // not offered again.
            pending_.clear();
            throw;
        }
        pending_.clear();
    }
    out_.flush();
}

}  // namespace drill
