// The sheet's page: whatever text a study brings (a label, profile names,
// an input file's texts in the groups' table, a warning's meaning) shows as
// text and never as markup, in the language chosen; the chart alone is
// markup, the study's own SVG.
#include <gtest/gtest.h>

#include <string>

#include "html_text.h"
#include "messages.h"
#include "sheet_page.h"

namespace drill::study {
namespace {

TEST(SheetPage, EveryTextIsEscaped) {
    EXPECT_EQ(htmlEscaped(R"(<a href="x">&'</a>)"), "&lt;a href=&quot;x&quot;&gt;&amp;&#39;&lt;/a&gt;");
    EXPECT_EQ(htmlEscaped("Вал №12 — 20 мм"), "Вал №12 — 20 мм");

    const std::string evil = "<i>x</i>";
    SheetFacts facts;
    facts.languageCode = "en";
    facts.label = evil;
    facts.drillName = evil;
    facts.machineName = evil;
    facts.drill = {{evil, "", evil}};
    facts.machine = {{"", evil, evil}};
    facts.pointHeading = evil;
    facts.pointNotes = {evil};
    facts.inputs = {{evil, evil, evil}};
    facts.figures = {{evil, evil, evil}};
    facts.limits = {evil};
    facts.warnings = {{evil, evil, ""}};
    facts.groups = {{evil}, {{evil}}, evil};
    const std::string page = sheetPage(facts);
    EXPECT_EQ(page.find("<i>"), std::string::npos);
    EXPECT_NE(page.find("&lt;i&gt;x&lt;/i&gt;"), std::string::npos);
}

TEST(SheetPage, ChartIsTheStudysSvgWithoutItsDeclaration) {
    EXPECT_EQ(inlineSvg("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg width=\"1\"/>\n"), "<svg width=\"1\"/>\n");
    EXPECT_EQ(inlineSvg("not a chart"), "");
    SheetFacts facts;
    facts.chartSvg = "<svg width=\"1\"/>";
    EXPECT_NE(sheetPage(facts).find("<figure class=\"chart\">\n<svg width=\"1\"/>"), std::string::npos);
}

TEST(SheetPage, HeadingsInTheLanguage) {
    SheetFacts facts;
    facts.languageCode = "ru";
    facts.machine = {{"", "m", "1"}};
    const MessageLanguage russian(Language::Russian);
    const std::string page = sheetPage(facts);
    EXPECT_NE(page.find("<html lang=\"ru\">"), std::string::npos);
    EXPECT_NE(page.find("Операционная карта"), std::string::npos);
    EXPECT_NE(page.find("<h2>Станок</h2>"), std::string::npos);
    EXPECT_EQ(page.find("Process sheet"), std::string::npos);
}

}  // namespace
}  // namespace drill::study
