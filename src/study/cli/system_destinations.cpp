#include "system_destinations.h"

#include <utility>

#include "standard_streams.h"

namespace drill::study {

namespace {

// A file of the machine's, written beside the old one, which it replaces
// at commit.
class ReplacedFile : public NamedOutput {
public:
    explicit ReplacedFile(std::unique_ptr<ReplacingFile> file) : file_(std::move(file)) {}
    void write(std::string_view bytes) override { file_->write(bytes); }
    bool commit(std::string& whyNot) override { return file_->commit(whyNot); }

private:
    std::unique_ptr<ReplacingFile> file_;
};

}  // namespace

std::unique_ptr<ByteSink> SystemDestinations::rows() { return standardOutputSink(); }

// The terminal's size, or 80 × 24 when standard output is none.
TerminalSize SystemDestinations::rowsSize() { return standardOutputTerminalSize().value_or(TerminalSize{80, 24}); }

bool SystemDestinations::rowsGoInto(const std::string& path) { return isStandardOutputFile(path); }

std::unique_ptr<NamedOutput> SystemDestinations::open(const std::string& name, CannotWrite& why) {
    std::unique_ptr<ReplacingFile> file = ReplacingFile::open(name, why);
    if (!file) return nullptr;
    return std::make_unique<ReplacedFile>(std::move(file));
}

}  // namespace drill::study
