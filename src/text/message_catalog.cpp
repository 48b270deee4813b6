#include "message_catalog.h"

#include <algorithm>

namespace drill {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
// Magic, revision, count, the originals' table, the translations' table.
constexpr std::size_t kHeaderSize = 20;

std::uint32_t word(std::string_view bytes, std::size_t at, bool bigEndian) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto b = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + (bigEndian ? i : 3 - i)]));
        value = (value << 8) | b;
    }
    return value;
}

// The string the table entry at `at` (length, offset) describes, when it
// lies within the bytes with the NUL that ends it.
std::optional<std::string_view> tableString(std::string_view bytes, std::size_t at, bool bigEndian) {
    if (at > bytes.size() || bytes.size() - at < 8) return std::nullopt;
    const std::size_t length = word(bytes, at, bigEndian);
    const std::size_t offset = word(bytes, at + 4, bigEndian);
    if (offset > bytes.size() || bytes.size() - offset <= length || bytes[offset + length] != '\0') return std::nullopt;
    return bytes.substr(offset, length);
}

}  // namespace

std::optional<MessageCatalog> MessageCatalog::read(std::string_view bytes) {
    if (bytes.size() < kHeaderSize) return std::nullopt;
    const std::uint32_t magic = word(bytes, 0, false);
    if (magic != kMagic && magic != kSwappedMagic) return std::nullopt;
    const bool bigEndian = magic == kSwappedMagic;
    // Only the major revision 0 is the layout read here.
    if ((word(bytes, 4, bigEndian) >> 16) != 0) return std::nullopt;
    const std::size_t count = word(bytes, 8, bigEndian);
    const std::size_t originals = word(bytes, 12, bigEndian);
    const std::size_t translations = word(bytes, 16, bigEndian);
    if (count > bytes.size() / 16) return std::nullopt;

    MessageCatalog catalog;
    catalog.entries_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<std::string_view> original = tableString(bytes, originals + 8 * i, bigEndian);
        const std::optional<std::string_view> translation = tableString(bytes, translations + 8 * i, bigEndian);
        if (!original || !translation) return std::nullopt;
        // The lookup halves the originals: they must be in byte order.
        if (!catalog.entries_.empty() && !(catalog.entries_.back().first < *original)) return std::nullopt;
        catalog.entries_.emplace_back(*original, *translation);
    }
    return catalog;
}

std::optional<std::string_view> MessageCatalog::find(std::string_view english) const {
    const auto at =
        std::lower_bound(entries_.begin(), entries_.end(), english, [](const auto& entry, std::string_view key) {
            return entry.first < key;
        });
    if (at == entries_.end() || at->first != english || at->second.empty()) return std::nullopt;
    return at->second;
}

}  // namespace drill
