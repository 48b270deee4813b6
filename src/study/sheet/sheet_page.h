// A process sheet as one page of HTML, laid out for A4 portrait: its own
// style and its chart within it, no script and nothing fetched (the page's
// policy forbids both), so that it prints the same wherever it is opened.
// Every text of the facts is escaped (html_text.h); the chart is the
// study's own SVG.
#pragma once

#include <string>

#include "sheet_facts.h"

namespace drill::study {

// The page, with its headings in the current language (messages.h).
std::string sheetPage(const SheetFacts& facts);

// An SVG document as an element of a page: without the XML declaration it
// starts with.
std::string inlineSvg(const std::string& svgDocument);

}  // namespace drill::study
