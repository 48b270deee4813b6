// A folder of its own under /tmp for a test's files, removed with all that
// is in it when the test is done.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace drill::testing {

class ScratchFolder {
public:
    // "/tmp/drillcalc-PURPOSE-XXXXXX"; made() tells whether it could be.
    explicit ScratchFolder(const std::string& purpose) {
        std::string pattern = "/tmp/drillcalc-" + purpose + "-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool made() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace drill::testing
