// The study command through the C interface: run in the caller's process
// and on its thread (with the command's own threads for the points), its
// rows, messages, help and files kept in memory and handed over as
// buffers the library allocated.  Nothing of the process's own changes: no
// file is written, nothing goes to its standard streams, no signal handler
// is installed, and the caller's floating-point environment is given back
// as it was.  Each call has all it uses to itself, so that calls on
// several threads at once do not meet.
#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "captured_destinations.h"
#include "command.h"
#include "drillcalc/calculation_environment.h"
#include "drillcalc/drillcalc.h"
#include "exit_status.h"
#include "nul_refusal.h"
#include "table_builder.h"

namespace study = drill::study;
namespace exit_status = drill::exit_status;

static_assert(DRILLCALC_STUDY_STOPPED == exit_status::kInterrupted,
              "a study stopped by its caller ends as one stopped by Ctrl-C");

namespace {

constexpr std::size_t kFirstResultSize = sizeof(drillcalc_study_result);
constexpr std::size_t kFirstTableSize = sizeof(drillcalc_study_table);

// What a study gave, before it is copied into the caller's result.
struct StudyOutputs {
    int status = exit_status::kSuccess;
    std::string messages;
    std::string help;
    drill::capi::CapturedDestinations captured;
    drill::capi::TableBuilder table;
};

// With `asTable`, rows that would be CSV of points come as records into the
// outputs' table.
void runStudy(const std::vector<std::string>& arguments, drillcalc_progress_callback progress, void* context,
              bool asTable, StudyOutputs& outputs) {
    if (const std::string refusal = drill::capi::nulByteRefusal(arguments); !refusal.empty()) {
        outputs.messages = refusal;
        outputs.status = exit_status::kUsage;
        return;
    }
    std::vector<std::string> words{"calc"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    study::ProgressListener listener;
    if (progress != nullptr) {
        listener = [progress, context](std::uint64_t done, std::uint64_t total) {
            return progress(context, done, total) == 0;
        };
    }
    std::ostringstream help;
    std::ostringstream messages;
    study::StudySurroundings surroundings{outputs.captured, false, std::move(listener)};
    if (asTable) {
        outputs.captured.takeRecordsInto(outputs.table);
        surroundings.records = &outputs.table;
    }
    {
        // The command's arithmetic set up over the caller's, and the
        // caller's given back.
        const drill::CalculationEnvironment environment;
        outputs.status =
            study::runStudyCommand(static_cast<int>(words.size()), argv.data(), help, messages, surroundings);
    }
    outputs.help = help.str();
    outputs.messages = messages.str();
}

// A copy in memory the caller frees with free(), with a 0 after it.
char* copied(const std::string& text) {
    auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy == nullptr) throw std::bad_alloc();
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

void handOver(StudyOutputs& outputs, drillcalc_study_result& result) {
    result.status = outputs.status;
    // The rows' buffer is taken over, not copied: it is the largest by far.
    result.rows_length = outputs.captured.rowBytes().size();
    result.rows = outputs.captured.rowBytes().release();
    result.messages = copied(outputs.messages);
    result.messages_length = outputs.messages.size();
    if (!outputs.help.empty()) {
        result.help = copied(outputs.help);
        result.help_length = outputs.help.size();
    }
    const std::vector<drill::capi::CapturedFile>& files = outputs.captured.files();
    if (!files.empty()) {
        result.files = static_cast<drillcalc_study_file*>(std::calloc(files.size(), sizeof(drillcalc_study_file)));
        if (result.files == nullptr) throw std::bad_alloc();
        result.file_count = files.size();
        for (std::size_t i = 0; i < files.size(); ++i) {
            result.files[i].name = copied(files[i].name);
            result.files[i].bytes = reinterpret_cast<unsigned char*>(copied(files[i].bytes));
            result.files[i].length = files[i].bytes.size();
        }
    }
}

// The members of the first layout emptied; the caller's size stays, and a
// longer structure of a later header keeps the members beyond them.
void clear(drillcalc_study_result& result) {
    const std::size_t size = result.size;
    std::memset(&result, 0, kFirstResultSize);
    result.size = size;
}

void clearTable(drillcalc_study_table& table) {
    const std::size_t size = table.size;
    std::memset(&table, 0, kFirstTableSize);
    table.size = size;
}

// When the memory runs out on the way: the message of the command's own
// (in a small buffer, which may still be had), and nothing else.
void outOfMemory(drillcalc_study_result& result) {
    drillcalc_study_result_free(&result);
    result.status = exit_status::kOutOfMemory;
    static const char kMessage[] = "drillcalc calc: out of memory\n";
    result.messages = static_cast<char*>(std::malloc(sizeof kMessage));
    if (result.messages != nullptr) {
        std::memcpy(result.messages, kMessage, sizeof kMessage);
        result.messages_length = sizeof kMessage - 1;
    }
}

// Both study calls: `table` null for the rows as text.
int studyInto(int count, const char* const* arguments, const size_t* lengths, drillcalc_progress_callback progress,
              void* context, drillcalc_study_result* result, drillcalc_study_table* table) {
    if (result == nullptr || result->size < kFirstResultSize || count < 0 || (count > 0 && arguments == nullptr))
        return DRILLCALC_BAD_ARGUMENT;
    for (int i = 0; i < count; ++i) {
        if (arguments[i] == nullptr) return DRILLCALC_BAD_ARGUMENT;
    }
    clear(*result);
    if (table != nullptr) clearTable(*table);
    try {
        std::vector<std::string> words;
        words.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            if (lengths == nullptr) words.emplace_back(arguments[i]);
            else words.emplace_back(arguments[i], lengths[i]);
        }
        StudyOutputs outputs;
        runStudy(words, progress, context, table != nullptr, outputs);
        handOver(outputs, *result);
        if (table != nullptr) outputs.table.handOver(*table);
    } catch (const std::bad_alloc&) {
        if (table != nullptr) drillcalc_study_table_free(table);
        outOfMemory(*result);
    } catch (const std::exception& e) {
        // Nothing else is thrown past the command, which reports what it
        // meets; should something be, the outputs are lost, and it is said.
        if (table != nullptr) drillcalc_study_table_free(table);
        drillcalc_study_result_free(result);
        result->status = exit_status::kIoError;
        try {
            result->messages = copied(std::string("drillcalc calc: ") + e.what() + "\n");
            result->messages_length = std::strlen(result->messages);
        } catch (...) {
            result->messages = nullptr;
        }
    } catch (...) {
        if (table != nullptr) drillcalc_study_table_free(table);
        drillcalc_study_result_free(result);
        result->status = exit_status::kIoError;
    }
    return result->status;
}

}  // namespace

extern "C" {

int drillcalc_study(int count, const char* const* arguments, const size_t* lengths,
                    drillcalc_progress_callback progress, void* context, drillcalc_study_result* result) {
    return studyInto(count, arguments, lengths, progress, context, result, nullptr);
}

int drillcalc_study_as_table(int count, const char* const* arguments, const size_t* lengths,
                             drillcalc_progress_callback progress, void* context, drillcalc_study_result* result,
                             drillcalc_study_table* table) {
    if (table == nullptr || table->size < kFirstTableSize) return DRILLCALC_BAD_ARGUMENT;
    return studyInto(count, arguments, lengths, progress, context, result, table);
}

void drillcalc_study_table_free(drillcalc_study_table* table) {
    if (table == nullptr || table->size < kFirstTableSize) return;
    for (std::size_t k = 0; k < table->column_count && table->columns != nullptr; ++k) {
        drillcalc_table_column& c = table->columns[k];
        std::free(c.name);
        std::free(c.numbers);
        std::free(c.integers);
        std::free(c.missing);
        std::free(c.codes);
        std::free(c.text_offsets);
        std::free(c.text_bytes);
    }
    std::free(table->columns);
    clearTable(*table);
}

void drillcalc_study_result_free(drillcalc_study_result* result) {
    if (result == nullptr || result->size < kFirstResultSize) return;
    std::free(result->rows);
    std::free(result->messages);
    std::free(result->help);
    for (std::size_t i = 0; i < result->file_count && result->files != nullptr; ++i) {
        std::free(result->files[i].name);
        std::free(result->files[i].bytes);
    }
    std::free(result->files);
    clear(*result);
}

}  // extern "C"
