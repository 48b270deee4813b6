// The texts the command writes for reading (its help and messages, a
// table, a chart drawn as text, the progress line), converted from the
// UTF-8 they are made in into the character set of the user's terminal
// (message_locale.h) where that is another: KOI8-R, CP1251, code page
// 866.  CSV, JSON and the SVG file keep their bytes.
#pragma once

#include <map>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "byte_sink.h"
#include "charset_converter.h"

namespace drill::study {

// One stream of text in the terminal's character set: a character split
// between two writes is converted whole, at the second.
class TerminalText {
public:
    explicit TerminalText(CharsetConverter& converter) : converter_(converter) {}

    // `utf8` converted: a sign the character set lacks as the nearest it
    // has (a hyphen for a dash, 2 for ²), any other character it lacks as
    // "?", and each byte that is no UTF-8 as it is.
    std::string convert(std::string_view utf8);

private:
    CharsetConverter& converter_;
    std::string pending_;                       // the start of a character
    std::map<std::string, std::string> known_;  // each character converted once
};

// The bytes written to `sink`, converted.
class TerminalTextSink : public ByteSink {
public:
    TerminalTextSink(std::unique_ptr<ByteSink> sink, CharsetConverter& converter)
        : sink_(std::move(sink)), text_(converter) {}
    void write(std::string_view bytes) override { sink_->write(text_.convert(bytes)); }
    void flush() override { sink_->flush(); }

private:
    std::unique_ptr<ByteSink> sink_;
    TerminalText text_;
};

// A stream whose text goes to `to`'s, converted; flushed as it goes.
class TerminalTextStream : public std::ostream {
public:
    TerminalTextStream(std::ostream& to, CharsetConverter& converter);

private:
    class Buffer : public std::streambuf {
    public:
        Buffer(std::ostream& to, CharsetConverter& converter) : to_(to), text_(converter) {}

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override;

    private:
        std::ostream& to_;
        TerminalText text_;
    };
    Buffer buffer_;
};

}  // namespace drill::study
