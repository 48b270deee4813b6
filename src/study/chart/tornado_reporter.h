// The tornado chart of a study of one point as a reporter: the point kept
// as it is reported (the runner is asked to keep it), its sensitivities
// computed and drawn at the end, as SVG or as text for a terminal.
#pragma once

#include <optional>
#include <vector>

#include "output.h"
#include "reporter.h"
#include "terminal_size.h"

namespace drill::study {

class TornadoReporter : public Reporter {
public:
    enum class Form { Svg, Text };

    TornadoReporter(std::vector<Column> drawn, Units units, Output& out, Form form, TerminalSize size);

    bool report(const Chunk& chunk) override;
    bool finish(const StudyOutcome& outcome) override;

private:
    std::vector<Column> drawn_;
    Units units_;
    Output& out_;
    Form form_;
    TerminalSize size_;
    std::optional<PointOutcome> point_;
};

}  // namespace drill::study
