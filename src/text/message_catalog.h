// A compiled message catalog (the .mo form msgfmt writes): the translation
// of each English text, looked up without the operating system, so that
// every build (with or without a C library that translates) reads the same
// catalog the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace drill {

class MessageCatalog {
public:
    // The catalog the bytes hold, or nothing when they are no catalog (too
    // short, another magic number, a string outside the bytes, originals
    // out of order): a broken catalog translates nothing, so every text
    // stays English.  The bytes must outlive the catalog.
    static std::optional<MessageCatalog> read(std::string_view bytes);

    // The translation of `english`, or nothing when the catalog has none
    // (or an empty one, which msgfmt writes for no translation).
    std::optional<std::string_view> find(std::string_view english) const;

private:
    std::vector<std::pair<std::string_view, std::string_view>> entries_;
};

}  // namespace drill
