// A study's rows on their output: the format's header when the study
// starts, each chunk's rows as they come, and its footer at the end.
#pragma once

#include "output.h"
#include "reporter.h"
#include "row_format.h"

namespace drill::study {

class RowWriter : public Reporter {
public:
    RowWriter(const RowFormat& format, Output& out) : format_(format), out_(out) {}

    bool start() override { return out_.write(format_.header()); }
    bool report(const Chunk& chunk) override { return out_.write(chunk.rows); }
    bool finish(const StudyOutcome& outcome) override {
        (void)outcome;
        return out_.write(format_.footer());
    }

private:
    const RowFormat& format_;
    Output& out_;
};

}  // namespace drill::study
