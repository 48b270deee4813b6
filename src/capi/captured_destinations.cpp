#include "captured_destinations.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "table_builder.h"

namespace drill::capi {

MallocBuffer::~MallocBuffer() { std::free(bytes_); }

void MallocBuffer::append(std::string_view bytes) {
    // One byte beyond the size is kept for the 0 that release() puts there.
    if (bytes.size() >= capacity_ - size_ || bytes_ == nullptr) {
        std::size_t wanted = size_ + bytes.size() + 1;
        if (wanted < size_) throw std::bad_alloc();
        reserve(std::max(wanted, capacity_ < 4096 ? std::size_t{4096} : capacity_ + capacity_ / 2));
    }
    if (!bytes.empty()) std::memcpy(bytes_ + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
}

void MallocBuffer::reserve(std::size_t capacity) {
    auto* grown = static_cast<char*>(std::realloc(bytes_, capacity));
    if (grown == nullptr) throw std::bad_alloc();
    bytes_ = grown;
    capacity_ = capacity;
}

char* MallocBuffer::release() {
    if (bytes_ == nullptr) reserve(1);
    bytes_[size_] = '\0';
    char* bytes = bytes_;
    bytes_ = nullptr;
    size_ = 0;
    capacity_ = 0;
    return bytes;
}

namespace {

// The rows' bytes, or their records taken apart into a table once the
// study says they come as records.
class AppendingSink : public ByteSink {
public:
    AppendingSink(MallocBuffer& to, TableBuilder* table) : to_(to), table_(table) {}
    void write(std::string_view bytes) override {
        if (table_ != nullptr && table_->began()) table_->take(bytes);
        else to_.append(bytes);
    }

private:
    MallocBuffer& to_;
    TableBuilder* table_;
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

std::unique_ptr<ByteSink> CapturedDestinations::rows() { return std::make_unique<AppendingSink>(rows_, table_); }

std::unique_ptr<study::NamedOutput> CapturedDestinations::open(const std::string& name, CannotWrite& why) {
    (void)why;
    return std::make_unique<CapturedOutput>(name, files_);
}

}  // namespace drill::capi
