#include <utility>
#include <vector>

#include "fatal_end_handler.h"
#include "files.h"

namespace drill {

namespace {

// As many symbolic links as the system follows for one name before it takes
// them for a loop.
constexpr int kMostLinks = 40;

// The system's own rule for links in a shared folder such as /tmp: anyone
// may plant a link there, so one is followed only when it is the user's own
// or the folder owner's.  Otherwise another user could make a program
// write, under the user's rights, whatever file the link names.
constexpr const char* kPlantedLink =
    "a symbolic link in a shared folder, owned by neither this user nor the folder's owner, is not followed";
constexpr const char* kLinkLoop = "Too many levels of symbolic links";

// A name's way through its folders, as the system would go it for a program
// that opens the name: one folder at a time, each symbolic link read and
// followed by the rules above, so that the folder a file is made in is the
// one an open would have reached, with the checks an open would have made.
class Walk {
public:
    Walk(FileCalls& calls, CannotWrite& why) : calls_(calls), why_(why) {}

    // The folders of `path` entered from `folder` (or from the folder its
    // root names), `shown` following them, and `name`, its last name, left
    // to be looked at; false with the reason.
    bool follow(std::unique_ptr<Folder>& folder, std::string& shown, std::string& name, const std::string& path) {
        const std::size_t root = calls_.rootLength(path);
        if (root > 0) {
            shown = path.substr(0, root);
            folder = calls_.folder(shown, why_.reason);
            if (!folder) return failedIn(shown);
        }
        std::vector<std::string> names{std::string()};
        for (std::size_t i = root; i < path.size(); ++i) {
            if (calls_.isSeparator(path[i])) names.emplace_back();
            else names.back().push_back(path[i]);
        }
        for (std::size_t i = 0; i + 1 < names.size(); ++i) {
            if (!enter(folder, shown, names[i])) return false;
        }
        name = names.back();
        return true;
    }

    // What the symbolic link `name` of `folder` holds, unless it is one not
    // to follow or one too many; false with the reason.
    bool readLink(Folder& folder, const std::string& name, const FolderEntry& link, std::string& target) {
        if (folder.shared() && link.owner != calls_.user() && link.owner != folder.owner()) {
            why_.reason = kPlantedLink;
            return false;
        }
        if (++links_ > kMostLinks) {
            why_.reason = kLinkLoop;
            return false;
        }
        return folder.readLink(name, target, why_.reason);
    }

    // The folder a message names for a file that cannot be made there.
    static std::string shownFolder(const std::string& shown) { return shown.empty() ? "." : shown; }

    bool failedIn(const std::string& shown) {
        why_.folder = shownFolder(shown);
        return false;
    }

private:
    // One folder further: the one listed as `name`, or the one a symbolic
    // link there leads to.
    bool enter(std::unique_ptr<Folder>& folder, std::string& shown, const std::string& name) {
        if (name.empty() || name == ".") return true;
        const FolderEntry entry = folder->entry(name);
        if (entry.kind == FolderEntry::Kind::Link) {
            std::string target;
            std::string last;
            return readLink(*folder, name, entry, target) && follow(folder, shown, last, target) &&
                   enter(folder, shown, last);
        }
        const std::string next = shown.empty() || calls_.isSeparator(shown.back()) ? shown + name : shown + '/' + name;
        std::unique_ptr<Folder> child = folder->child(name, why_.reason);
        if (!child) return failedIn(next);
        folder = std::move(child);
        shown = next;
        return true;
    }

    FileCalls& calls_;
    CannotWrite& why_;
    int links_ = 0;
};

}  // namespace

std::unique_ptr<ReplacingFile> ReplacingFile::open(const std::string& path, CannotWrite& why, FileCalls& calls) {
    why = {};
    Walk walk(calls, why);
    std::unique_ptr<Folder> folder = calls.folder("", why.reason);
    std::string shown;
    std::string name;
    if (!folder) {
        walk.failedIn(shown);
        return nullptr;
    }
    if (!walk.follow(folder, shown, name, path)) return nullptr;
    // What is not a file (a device, a pipe) has nothing to put in its place:
    // it is written as it is.  nullptr also when it is a file or nothing, the
    // reason set only when it could not be opened.
    const auto openDevice = [&why](Folder& in, const std::string& entry) -> std::unique_ptr<ReplacingFile> {
        std::unique_ptr<SystemSink> device = in.openUnlessFile(entry, why.reason);
        if (!device) return nullptr;
        return std::unique_ptr<ReplacingFile>(new ReplacingFile(std::move(device), nullptr));
    };
    // The last name: a link is followed to the file it leads to, which is
    // written, so that the link stays.
    bool throughLink = false;
    for (;;) {
        if (name.empty()) name = ".";  // a name that ends in a separator: the folder itself
        const FolderEntry entry = folder->entry(name);
        if (entry.kind != FolderEntry::Kind::Link) break;
        std::string target;
        if (!walk.readLink(*folder, name, entry, target)) return nullptr;
        std::unique_ptr<Folder> next = folder->child(".", why.reason);
        if (!next) {
            walk.failedIn(shown);
            return nullptr;
        }
        std::string nextShown = shown;
        std::string nextName;
        if (!walk.follow(next, nextShown, nextName, target)) return nullptr;
        // A link whose text names nothing may still lead somewhere: the
        // system's own links to a program's descriptors (/dev/stdout, a
        // pipe's "pipe:[...]") are written as the system follows them.
        if (next->entry(nextName.empty() ? "." : nextName).kind == FolderEntry::Kind::None) {
            if (std::unique_ptr<ReplacingFile> device = openDevice(*folder, name); device || !why.reason.empty()) {
                return device;
            }
        }
        folder = std::move(next);
        shown = std::move(nextShown);
        name = std::move(nextName);
        throughLink = true;
    }
    if (std::unique_ptr<ReplacingFile> device = openDevice(*folder, name); device || !why.reason.empty()) return device;
    // A file a link leads to is written only if it could be opened for
    // writing, as a program that opens the link would.
    if (throughLink && !folder->mayWrite(name, why.reason)) return nullptr;
    // Removed should the program be ended before the file is complete: a
    // signal that comes between the file's making and the registration of
    // its removal waits for both, so that no temporary file is left behind.
    std::unique_ptr<TemporaryFile> temporary;
    AtFatalEnd removal;
    withFatalEndsHeld([&] {
        temporary = folder->makeTemporary(name, why.reason);
        if (temporary) removal = temporary->removalAtFatalEnd();
    });
    if (!temporary) {
        walk.failedIn(shown);
        return nullptr;
    }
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
