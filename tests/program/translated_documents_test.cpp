// The Russian manual page and model document kept in step with the English
// ones: a section, an option's entry, an example or a formula that one has
// and the other lacks (or has elsewhere) is named with its line in both.
//
// The manual page's outline is its .SH and .SS headings (their words are
// translated, so only their kind and place are compared) and the entries of
// the options (.TP or .TQ followed by a request whose words begin with a
// minus: the option names themselves, which are never translated); its
// no-fill blocks, the commands of the examples, are the same text.  The
// model document's outline is its headings by level, and under each
// heading its code spans and fenced blocks (the symbols, options, warning
// names and formulas written as code) in the same order, and its tables of
// the same shape.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/file_contents.h"

namespace drill {
namespace {

// One item of a document's outline: what must have its counterpart.
struct Item {
    std::string key;   // what must be equal in both documents
    std::string text;  // the line as written, for the message
    std::size_t line;  // 1-based
};

using Outline = std::vector<Item>;

std::vector<std::string> linesOfText(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string sourceFile(const std::string& relative) {
    return testing::fileContents(std::string(DRILLCALC_TEST_DATA) + "/../" + relative);
}

// The words of a roff request's arguments that name options ("\-\-feed",
// "\-h"), with the minus escapes undone; quoted arguments are words of
// prose (" values", ", ") and are passed over.
std::string optionWords(const std::string& request) {
    std::string words;
    std::istringstream in(request.substr(request.find(' ') + 1));
    for (std::string w; in >> w;) {
        if (w.rfind("\\-", 0) != 0) continue;
        std::string plain;
        for (std::size_t k = 0; k < w.size(); ++k) {
            if (w.compare(k, 2, "\\-") == 0) ++k;
            plain += w[k];
        }
        words += (words.empty() ? "" : " ") + plain;
    }
    return words;
}

Outline manualOutline(const std::string& page) {
    const std::vector<std::string> lines = linesOfText(page);
    Outline outline;
    bool noFill = false;
    std::string block;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.rfind(".SH ", 0) == 0 || l.rfind(".SS ", 0) == 0) {
            outline.push_back({l.substr(0, 3), l, i + 1});
        } else if ((l == ".TP" || l.rfind(".TP ", 0) == 0 || l == ".TQ") && i + 1 < lines.size() &&
                   lines[i + 1].rfind('.', 0) == 0) {
            const std::string options = optionWords(lines[i + 1]);
            if (!options.empty()) outline.push_back({"option " + options, lines[i + 1], i + 2});
        } else if (l == ".nf") {
            noFill = true;
            block.clear();
        } else if (l == ".fi") {
            noFill = false;
            outline.push_back({"block\n" + block, block, i + 1});
        } else if (noFill) {
            block += l + "\n";
        }
    }
    return outline;
}

// The code spans of a Markdown line, in order (a backslash-escaped bar in
// a table cell is part of the text around them).
std::vector<std::string> codeSpans(const std::string& line) {
    std::vector<std::string> spans;
    for (std::size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open)) {
        const std::size_t close = line.find('`', open + 1);
        if (close == std::string::npos) break;
        spans.push_back(line.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return spans;
}

Outline modelOutline(const std::string& document) {
    const std::vector<std::string> lines = linesOfText(document);
    Outline outline;
    bool fenced = false;
    std::string block;
    std::size_t tableRows = 0;
    auto endTable = [&](std::size_t at) {
        if (tableRows > 0) outline.push_back({"table of " + std::to_string(tableRows) + " rows", "(table)", at});
        tableRows = 0;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.rfind("```", 0) == 0) {
            if (fenced) outline.push_back({"fenced\n" + block, block, i + 1});
            fenced = !fenced;
            block.clear();
            continue;
        }
        if (fenced) {
            block += l + "\n";
            continue;
        }
        if (l.rfind('|', 0) == 0) {
            ++tableRows;
            // A row's columns: its bars, but not the escaped ones of |x|.
            std::size_t bars = 0;
            for (std::size_t k = 0; k < l.size(); ++k) bars += l[k] == '|' && (k == 0 || l[k - 1] != '\\');
            outline.push_back({"row of " + std::to_string(bars - 1) + " columns", l, i + 1});
        } else {
            endTable(i + 1);
        }
        if (l.rfind('#', 0) == 0) {
            outline.push_back({"heading " + l.substr(0, l.find(' ')), l, i + 1});
        }
        for (const std::string& span : codeSpans(l)) outline.push_back({"code `" + span + "`", l, i + 1});
    }
    endTable(lines.size());
    return outline;
}

// The first place where the two outlines part, with the items on both
// sides; success when every item has its counterpart in order.
::testing::AssertionResult inStep(const Outline& english, const Outline& russian) {
    const std::size_t n = std::min(english.size(), russian.size());
    std::size_t k = 0;
    while (k < n && english[k].key == russian[k].key) ++k;
    if (k == english.size() && k == russian.size()) return ::testing::AssertionSuccess();
    auto describe = [](const Outline& o, std::size_t at) {
        return at < o.size() ? "line " + std::to_string(o[at].line) + ": " + o[at].key + "\n    " + o[at].text
                             : std::string("(nothing more)");
    };
    auto previous = [&](std::size_t at) {
        return at == 0 ? std::string("the start")
                       : "line " + std::to_string(english[at - 1].line) + " (" + english[at - 1].key + ")";
    };
    return ::testing::AssertionFailure() << "out of step after " << previous(k) << " of the English:\n  English "
                                         << describe(english, k) << "\n  Russian " << describe(russian, k);
}

TEST(TranslatedDocuments, ManualPageInStep) {
    const std::string english = sourceFile("doc/drillcalc.1");
    const std::string russian = sourceFile("doc/ru/drillcalc.1");
    ASSERT_FALSE(english.empty());
    ASSERT_FALSE(russian.empty()) << "doc/ru/drillcalc.1 cannot be read";
    const Outline outline = manualOutline(english);
    ASSERT_GT(outline.size(), 40u) << "the English page's outline was not found";
    EXPECT_TRUE(inStep(outline, manualOutline(russian)));
    // A section left in English is a translation not yet made: a heading
    // has Cyrillic letters (in UTF-8, the bytes 0xD0 and 0xD1 lead them).
    for (const Item& item : manualOutline(russian)) {
        if (item.key != ".SH" && item.key != ".SS") continue;
        EXPECT_NE(item.text.find_first_of("\xD0\xD1"), std::string::npos) << "line " << item.line << ": " << item.text;
    }
}

TEST(TranslatedDocuments, ModelDocumentInStep) {
    const std::string english = sourceFile("doc/model.md");
    const std::string russian = sourceFile("doc/model.ru.md");
    ASSERT_FALSE(russian.empty()) << "doc/model.ru.md cannot be read";
    const Outline outline = modelOutline(english);
    ASSERT_GT(outline.size(), 40u) << "the English document's outline was not found";
    EXPECT_TRUE(inStep(outline, modelOutline(russian)));
}

// The outlines see what a translation most easily loses: a section, an
// option's entry, an example's command changed, a formula moved or a
// table's column, and take no offence at translated words.
TEST(TranslatedDocuments, OutlinesNoticeWhatIsMissing) {
    const std::string page =
        ".SH NAME\nx\n.SS Inputs\n.TP 18\n.BI \\-\\-feed \" values\"\nfeed\n.TP\n.BR \\-h \", \" \\-\\-help\n"
        "help\n.nf\ndrillcalc calc \\-\\-feed 1\n.fi\n";
    const std::string translated =
        ".SH ИМЯ\nx\n.SS Входные величины\n.TP 18\n.BI \\-\\-feed \" значения\"\nподача\n.TP\n"
        ".BR \\-h \", \" \\-\\-help\nсправка\n.nf\ndrillcalc calc \\-\\-feed 1\n.fi\n";
    EXPECT_TRUE(inStep(manualOutline(page), manualOutline(translated)));
    struct Case {
        const char* what;
        std::string from, to;
    };
    for (const Case& c : {Case{"a section", ".SS Входные величины\n", ""},
                          Case{"an option", ".TP\n.BR \\-h \", \" \\-\\-help\n", ".PP\n"},
                          Case{"an example", "\\-\\-feed 1\n", "\\-\\-feed 2\n"}}) {
        std::string broken = translated;
        broken.replace(broken.find(c.from), c.from.size(), c.to);
        EXPECT_FALSE(inStep(manualOutline(page), manualOutline(broken))) << c.what;
    }

    const std::string model = "# A\n\nThe `Np` and `S`.\n\n| `x` | π · Dc |\n|---|---|\n\n## B\n\n```\nS · 10\n```\n";
    const std::string translatedModel =
        "# А\n\nВеличины `Np` и `S`.\n\n| `x` | π · Dc |\n|---|---|\n\n## Б\n\n```\nS · 10\n```\n";
    EXPECT_TRUE(inStep(modelOutline(model), modelOutline(translatedModel)));
    for (const Case& c : {Case{"a heading", "## Б\n", ""},
                          Case{"a heading's level", "## Б", "### Б"},
                          Case{"code spans' order", "`Np` и `S`", "`S` и `Np`"},
                          Case{"a table's column", "| π · Dc |\n|---|---|", "|\n|---|"},
                          Case{"a formula block", "S · 10", "S · 100"}}) {
        std::string broken = translatedModel;
        broken.replace(broken.find(c.from), c.from.size(), c.to);
        EXPECT_FALSE(inStep(modelOutline(model), modelOutline(broken))) << c.what;
    }
}

}  // namespace
}  // namespace drill
