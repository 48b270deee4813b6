// Character sets by the names iconv(3) knows.
#include <iconv.h>

#include <cerrno>
#include <cstdint>

#include "charset_converter.h"

namespace drill {

namespace {

// One iconv conversion from UTF-8, closed when it goes.
class IconvConverter : public CharsetConverter {
public:
    explicit IconvConverter(iconv_t cd) : cd_(cd) {}
    ~IconvConverter() override { ::iconv_close(cd_); }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    std::optional<std::string> convert(std::string_view utf8) override {
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        char* in = const_cast<char*>(utf8.data());
        std::size_t inLeft = utf8.size();
        char buffer[64];
        for (bool finishing = false;;) {
            char* to = buffer;
            std::size_t toLeft = sizeof buffer;
            const std::size_t done =
                finishing ? ::iconv(cd_, nullptr, nullptr, &to, &toLeft) : ::iconv(cd_, &in, &inLeft, &to, &toLeft);
            out.append(buffer, static_cast<std::size_t>(to - buffer));
            if (done == static_cast<std::size_t>(-1)) {
                if (errno != E2BIG) return std::nullopt;
                continue;
            }
            // A character that iconv replaced by a substitute of its own
            // counts as missing.
            if (done != 0) return std::nullopt;
            if (finishing) return out;
            finishing = true;
        }
    }

private:
    iconv_t cd_;
};

}  // namespace

std::unique_ptr<CharsetConverter> openCharsetConverter(const std::string& name) {
    iconv_t cd = ::iconv_open(name.c_str(), "UTF-8");
    // iconv_open gives (iconv_t)-1 when it cannot convert.
    if (reinterpret_cast<std::intptr_t>(cd) == -1) return nullptr;
    return std::make_unique<IconvConverter>(cd);
}

}  // namespace drill
