#include <utility>

#include "fatal_end_handler.h"
#include "files.h"

namespace drill {

std::unique_ptr<ReplacingFile> ReplacingFile::open(const std::string& path, std::string& whyNot, FileCalls& calls) {
    whyNot.clear();
    if (std::unique_ptr<SystemSink> device = calls.openUnlessFile(path, whyNot)) {
        return std::unique_ptr<ReplacingFile>(new ReplacingFile(std::move(device), nullptr));
    }
    if (!whyNot.empty()) return nullptr;
    // Removed should the program be ended before the file is complete: a
    // signal that comes between the file's making and the registration of
    // its removal waits for both, so that no temporary file is left behind.
    std::unique_ptr<TemporaryFile> temporary;
    AtFatalEnd removal;
    withFatalEndsHeld([&] {
        temporary = calls.makeTemporary(path, whyNot);
        if (temporary) removal = temporary->removalAtFatalEnd();
    });
    if (!temporary) return nullptr;
    TemporaryFile* const made = temporary.get();
    return std::unique_ptr<ReplacingFile>(new ReplacingFile(std::move(temporary), made, std::move(removal)));
}

ReplacingFile::ReplacingFile(std::unique_ptr<SystemSink> file, TemporaryFile* temporary, AtFatalEnd removal)
    : file_(std::move(file)), temporary_(temporary), removal_(std::move(removal)) {}

ReplacingFile::~ReplacingFile() {
    if (!committed_ && temporary_ != nullptr) temporary_->remove();
    removal_.cancel();
}

void ReplacingFile::write(std::string_view bytes) { file_->write(bytes); }

bool ReplacingFile::commit(std::string& whyNot) {
    // After a failed write (a full disk, say), what is written so far never
    // takes the file's place.
    if (file_->broken()) return false;
    if (temporary_ == nullptr) {
        committed_ = true;
        return true;
    }
    // On the disk before it takes the old file's place, so that a crash of
    // the machine leaves one file or the other, never half of one.
    if (!temporary_->flushToDisk(whyNot) || !temporary_->rename(whyNot)) return false;
    committed_ = true;
    removal_.cancel();
    return true;
}

}  // namespace drill
