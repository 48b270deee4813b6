// An SVG document read into its elements, so that a test can count what a
// chart draws by kind and colour and find its labels, wherever the layout
// puts them.  It reads the XML the program writes: the declaration,
// elements with attributes in double quotes, texts and the five named
// entities; anything else, or a tag left open, is a fault it reports.
#pragma once

#include <cctype>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace drill::testing {

struct SvgElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;  // the characters directly inside it, entities resolved
    int group = -1;    // the innermost <g> it is in, counted in document order (-1: none)

    // The attribute's value; "" when it has none.
    std::string attribute(std::string_view key) const {
        for (const auto& [k, v] : attributes)
            if (k == key) return v;
        return "";
    }
    bool has(std::string_view key) const {
        for (const auto& a : attributes)
            if (a.first == key) return true;
        return false;
    }
};

// An attribute that an element must have, with this value.
using SvgAttribute = std::pair<std::string_view, std::string_view>;

class SvgDocument {
public:
    static constexpr int kAnyGroup = -2;

    explicit SvgDocument(std::string_view svg) : svg_(svg) { read(); }

    // "" when the document is well formed; else what is wrong, and where.
    const std::string& fault() const { return fault_; }

    // The elements named `name` (any, for "") that have each of `having`;
    // only those in group `group` unless kAnyGroup (-1: in none).
    std::vector<const SvgElement*> find(std::string_view name, std::initializer_list<SvgAttribute> having = {},
                                        int group = kAnyGroup) const {
        std::vector<const SvgElement*> found;
        for (const SvgElement& e : elements_) {
            bool match = (name.empty() || e.name == name) && (group == kAnyGroup || e.group == group);
            for (const auto& [key, value] : having) match = match && e.has(key) && e.attribute(key) == value;
            if (match) found.push_back(&e);
        }
        return found;
    }
    std::size_t count(std::string_view name, std::initializer_list<SvgAttribute> having = {},
                      int group = kAnyGroup) const {
        return find(name, having, group).size();
    }
    int groups() const { return groupCount_; }

    // The <text> elements that read `text`.
    std::size_t textCount(std::string_view text) const {
        std::size_t n = 0;
        for (const SvgElement* e : find("text")) n += e->text == text ? 1 : 0;
        return n;
    }

private:
    void fail(const std::string& why) {
        if (fault_.empty()) fault_ = why + " at byte " + std::to_string(at_);
    }
    bool take(std::string_view s) {
        if (svg_.substr(at_, s.size()) != s) return false;
        at_ += s.size();
        return true;
    }
    void skipSpace() {
        while (at_ < svg_.size() && (svg_[at_] == ' ' || svg_[at_] == '\n' || svg_[at_] == '\t')) ++at_;
    }
    std::string name() {
        const std::size_t from = at_;
        while (at_ < svg_.size() && (std::isalnum(static_cast<unsigned char>(svg_[at_])) != 0 || svg_[at_] == '-' ||
                                     svg_[at_] == ':' || svg_[at_] == '_')) {
            ++at_;
        }
        if (at_ == from) fail("a name expected");
        return std::string(svg_.substr(from, at_ - from));
    }
    // Characters up to `end`, with the entities resolved.
    std::string characters(char end) {
        std::string out;
        while (at_ < svg_.size() && svg_[at_] != end && svg_[at_] != '<') {
            if (svg_[at_] != '&') {
                out += svg_[at_++];
                continue;
            }
            static constexpr std::pair<std::string_view, char> kEntities[] = {
                {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool known = false;
            for (const auto& [entity, c] : kEntities) {
                if (!known && take(entity)) {
                    out += c;
                    known = true;
                }
            }
            if (!known) {
                fail("an unknown entity");
                return out;
            }
        }
        return out;
    }

    void read() {
        if (take("<?xml")) {
            const std::size_t end = svg_.find("?>", at_);
            if (end == std::string_view::npos) return fail("the declaration is not closed");
            at_ = end + 2;
        }
        // The elements not yet closed, each with the group its children are
        // in: its own number for a <g>, else its own group.
        struct Open {
            std::size_t element;
            int groupInside;
        };
        std::vector<Open> open;
        while (fault_.empty()) {
            const std::string text = characters('<');
            if (!open.empty()) elements_[open.back().element].text += text;
            else if (text.find_first_not_of(" \n\t") != std::string::npos) fail("text outside the root");
            if (at_ >= svg_.size()) break;
            ++at_;  // '<'
            if (take("/")) {
                const std::string closing = name();
                skipSpace();
                if (open.empty() || elements_[open.back().element].name != closing || !take(">")) {
                    return fail("</" + closing);
                }
                open.pop_back();
                continue;
            }
            if (open.empty() && !elements_.empty()) return fail("a second root");
            SvgElement element;
            element.name = name();
            element.group = open.empty() ? -1 : open.back().groupInside;
            bool selfClosing = false;
            for (;;) {
                skipSpace();
                if (take("/>")) selfClosing = true;
                if (selfClosing || take(">") || !fault_.empty()) break;
                std::string key = name();
                if (!take("=\"")) return fail("an attribute without a quoted value");
                std::string value = characters('"');
                if (!take("\"")) return fail("an attribute's value not closed");
                element.attributes.emplace_back(std::move(key), std::move(value));
            }
            const int groupInside = element.name == "g" ? groupCount_++ : element.group;
            elements_.push_back(std::move(element));
            if (!selfClosing) open.push_back({elements_.size() - 1, groupInside});
        }
        if (fault_.empty() && !open.empty()) fail("<" + elements_[open.back().element].name + "> not closed");
        if (fault_.empty() && elements_.empty()) fail("no element");
    }

    std::string_view svg_;
    std::size_t at_ = 0;
    std::string fault_;
    std::vector<SvgElement> elements_;
    int groupCount_ = 0;
};

// The runs of a path's data: each begins with a move ("M1,2L3,4M5,6L7,8"
// has two).
inline std::size_t pathRuns(std::string_view d) {
    std::size_t n = 0;
    for (const char c : d) n += c == 'M' ? 1 : 0;
    return n;
}

}  // namespace drill::testing
