#include "captured_destinations.h"

#include <utility>

namespace drill::capi {

namespace {

class AppendingSink : public ByteSink {
public:
    explicit AppendingSink(std::string& to) : to_(to) {}
    void write(std::string_view bytes) override { to_.append(bytes); }

private:
    std::string& to_;
};

// A file's bytes, handed to the list of files when the study commits it.
class CapturedOutput : public study::NamedOutput {
public:
    CapturedOutput(std::string name, std::vector<CapturedFile>& files) : name_(std::move(name)), files_(files) {}
    void write(std::string_view bytes) override { bytes_.append(bytes); }
    bool commit(std::string& whyNot) override {
        (void)whyNot;
        // A name given twice (the study writes one file at most today) is
        // one file, as on a disk: the later bytes replace the earlier.
        for (CapturedFile& file : files_) {
            if (file.name == name_) {
                file.bytes = std::move(bytes_);
                return true;
            }
        }
        files_.push_back(CapturedFile{std::move(name_), std::move(bytes_)});
        return true;
    }

private:
    std::string name_;
    std::string bytes_;
    std::vector<CapturedFile>& files_;
};

}  // namespace

std::unique_ptr<ByteSink> CapturedDestinations::rows() { return std::make_unique<AppendingSink>(rows_); }

std::unique_ptr<study::NamedOutput> CapturedDestinations::open(const std::string& name, CannotWrite& why) {
    (void)why;
    return std::make_unique<CapturedOutput>(name, files_);
}

}  // namespace drill::capi
