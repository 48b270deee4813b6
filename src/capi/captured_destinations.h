// A study's destinations kept in memory, for the C interface's study call:
// its rows in one buffer, and each file it writes by name as that name and
// its bytes, committed files alone (those a study would have put in place).
// Nothing reaches the machine's files or the process's standard output.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "study_destinations.h"

namespace drill::capi {

// Bytes gathered in memory from malloc(), so that the caller of the C
// interface may take them over and free() them: a study's rows run to tens
// of megabytes, and a copy of them at the end would cost as much memory
// again.  It grows by realloc(), which moves a large block's pages rather
// than copying its bytes.
class MallocBuffer {
public:
    MallocBuffer() = default;
    MallocBuffer(const MallocBuffer&) = delete;
    MallocBuffer& operator=(const MallocBuffer&) = delete;
    ~MallocBuffer();

    void append(std::string_view bytes);
    // One value's bytes: the table's columns take one a field, millions
    // of them, so the common case is done here, inline.
    template <typename Value>
    void appendValue(const Value& value) {
        if (bytes_ != nullptr && capacity_ - size_ > sizeof value) {
            std::memcpy(bytes_ + size_, &value, sizeof value);
            size_ += sizeof value;
        } else {
            append(std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
        }
    }
    std::size_t size() const { return size_; }
    // The bytes with a 0 after them, for free(); the buffer is empty after.
    char* release();

private:
    void reserve(std::size_t capacity);

    char* bytes_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

class TableBuilder;

struct CapturedFile {
    std::string name;
    std::string bytes;
};

class CapturedDestinations : public study::StudyDestinations {
public:
    std::unique_ptr<ByteSink> rows() override;
    // No terminal: a text chart at the size of one that is none.
    TerminalSize rowsSize() override { return TerminalSize{80, 24}; }
    // No file holds the rows.
    bool rowsGoInto(const std::string& path) override {
        (void)path;
        return false;
    }
    std::unique_ptr<study::NamedOutput> open(const std::string& name, CannotWrite& why) override;

    // The rows, once they come as records, into `table` rather than the
    // row bytes.
    void takeRecordsInto(TableBuilder& table) { table_ = &table; }

    MallocBuffer& rowBytes() { return rows_; }
    std::vector<CapturedFile>& files() { return files_; }

private:
    MallocBuffer rows_;
    TableBuilder* table_ = nullptr;
    std::vector<CapturedFile> files_;
};

}  // namespace drill::capi
