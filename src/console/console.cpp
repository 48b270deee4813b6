#include "console/console.h"

#include <string>

namespace drill {

namespace {

std::size_t countCharacters(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < utf8.size(); ++n) decodeUtf8(utf8, pos);
    return n;
}

}  // namespace

void Console::writeItem(std::string_view utf8) {
    if (static_cast<std::size_t>(column_) + countCharacters(utf8) > kWidth) lineBreak();
    std::string bytes;
    for (std::size_t pos = 0; pos < utf8.size();) {
        appendEncoded(bytes, decodeUtf8(utf8, pos), charset_);
        if (++column_ == kWidth) {
            bytes += '\n';
            column_ = 0;
        }
    }
    out_.write(bytes);
}

void Console::writeLine(std::string_view utf8) {
    writeItem(utf8);
    lineBreak();
}

void Console::lineBreak() {
    out_.write("\n");
    column_ = 0;
}

void Console::eraseBack() {
    // The blank moves the cursor on by one, and the second back-step returns
    // it: the column ends where the erased character stood.
    out_.write("\b \b");
    if (column_ > 0) --column_;
}

Key Console::readKey() {
    out_.flush();
    return keys_.nextKey();
}

}  // namespace drill
