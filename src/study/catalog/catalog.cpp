/*
 * Builds the study command's catalog as JSON text, one array for each kind of thing it describes:
 * inputs, flags, columns, warnings, faults and so on. Each builder walks a table kept elsewhere
 * and turns its entries into objects, passing wording through tr. catalogText sets the language
 * first and joins the arrays, and catalogJsonIn keeps one finished text for each language.
 */
#include "catalog.h"

#include <nlohmann/json.hpp>

#include "column_meanings.h"
#include "command_flags.h"
#include "drillcalc/arithmetic.h"
#include "exit_meanings.h"
#include "input_options.h"
#include "input_units.h"
#include "messages.h"
#include "point_model.h"
#include "warnings.h"

namespace drill::study {

namespace {

using nlohmann::json;

const char* quantityName(Quantity q) {
    // With no default case, a compiler that checks switches can point out an enumerator left
    // without a name. The return after the switch serves a value outside the enumeration.
    switch (q) {
    case Quantity::Stored: return "stored";
    case Quantity::CuttingSpeed: return "cutting-speed";
    case Quantity::FeedRate: return "feed-rate";
    }
    return "stored";
}

const char* kindName(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Input: return "input";
    case ColumnKind::Result: return "result";
    case ColumnKind::Passes: return "passes";
    case ColumnKind::ShopFloor: return "shop-floor";
    case ColumnKind::Fault: return "fault";
    case ColumnKind::Warnings: return "warnings";
    case ColumnKind::AboutLimits: return "about-limits";
    case ColumnKind::AboutGroups: return "about-groups";
    }
    return "";
}

const char* textName(ColumnText text) {
    switch (text) {
    case ColumnText::Number: return "number";
    case ColumnText::Truth: return "truth";
    case ColumnText::List: return "list";
    case ColumnText::Words: return "words";
    }
    return "";
}

json inputs() {
    // Created as an array, so that an empty table gives [] and not null; the other builders do the
    // same.
    json all = json::array();
    for (int i = 0; i < kInputCount; ++i) {
        const Column c = inputColumn(i);
        const InputOption& input = inputOption(c);
        // Each unit turns a value into the quantity it gives, in that
        // quantity's own unit (a cutting speed in m/min, a feed rate in
        // mm/min): times the factor, or divided by it.
        json units = json::array();
        for (const InputUnit& u : unitsOf(c)) {
            // With a factor of 2, a value of 10 stands for 20, or for 5 when divides is true.
            units.push_back({{"name", u.name},
                             {"quantity", quantityName(u.quantity)},
                             {"factor", u.factor},
                             {"divides", u.divides}});
        }
        // An input without a default still has the key, holding null, so a reader can tell it from
        // a default of 0.
        all.push_back({{"option", input.option},
                       {"symbol", symbol(c)},
                       {"meaning", tr(input.meaning)},
                       {"ownUnit", info(c).ownUnit},
                       {"siUnit", info(c).siUnit},
                       {"siFactor", info(c).siFactor},
                       {"default", input.byDefault ? json(*input.byDefault) : json(nullptr)},
                       {"units", units}});
    }
    return all;
}

json flags() {
    json all = json::array();
    for (const CommandFlag& f : commandFlags()) {
        all.push_back({{"name", f.name},
                       {"shortName", f.shortName},
                       {"valueName", f.valueName},
                       {"help", helpOf(f)},
                       {"group", tr(f.group)},
                       {"repeatable", f.repeatable}});
    }
    return all;
}

json columns() {
    json all = json::array();
    for (const Column c : allColumns()) {
        // Units appear twice, as info holds them and in the form readableUnit gives for showing.
        all.push_back({{"symbol", symbol(c)},
                       {"ownUnit", info(c).ownUnit},
                       {"siUnit", info(c).siUnit},
                       {"ownUnitShown", readableUnit(c, Units::Own)},
                       {"siUnitShown", readableUnit(c, Units::SI)},
                       {"siFactor", info(c).siFactor},
                       {"kind", kindName(kindOf(c))},
                       {"text", textName(textOf(c))},
                       {"meaning", tr(meaningOf(c))}});
    }
    return all;
}

json derived() {
    json all = json::array();
    for (const DerivedColumn& d : derivedColumns()) {
        // Only the meaning and the needs go through tr; pattern, of and unit are copied as the
        // table holds them.
        all.push_back({{"pattern", d.pattern},
                       {"of", d.of},
                       {"unit", d.unit},
                       {"meaning", tr(d.meaning)},
                       {"needs", tr(d.needs)}});
    }
    return all;
}

json warnings() {
    json all = json::array();
    for (int k = 0; k < kWarningCount; ++k) {
        // The cast relies on the warnings being numbered from 0 without gaps up to kWarningCount -
        // 1. The bit written is that index, not a mask: the fourth warning gets 3, not 8.
        const WarningFacts& w = factsOf(static_cast<Warning>(k));
        all.push_back({{"name", w.name}, {"bit", k}, {"meaning", tr(w.meaning)}, {"threshold", w.threshold}});
    }
    return all;
}

json faults() {
    json all = json::array();
    for (const ErrorNumber e : kErrorNumbers) {
        // The number is the enumerator's own value, so renumbering the errors changes the catalog.
        all.push_back({{"error", static_cast<int>(e)}, {"meaning", tr(describe(e))}});
    }
    return all;
}

json best() {
    json all = json::array();
    for (const BestWord& w : bestWords()) all.push_back({{"word", w.word}, {"meaning", tr(w.meaning)}});
    return all;
}

json exitStatuses() {
    json all = json::array();
    for (const ExitMeaning& m : exitMeanings()) all.push_back({{"status", m.status}, {"meaning", tr(m.meaning)}});
    return all;
}

std::string catalogText(Language language) {
    // Has to stand before the builders run and live until they are done, since tr is given no
    // language of its own.
    const MessageLanguage inLanguage(language);
    // The json type sorts an object's keys, so "bestWords" comes first in the text whatever the
    // order here, while arrays keep their table's order. dump() without an indent writes it all on
    // one line, and throws if a string is not valid UTF-8.
    return json{{"catalog", kCatalogVersion},
                {"inputs", inputs()},
                {"flags", flags()},
                {"columns", columns()},
                {"derivedColumns", derived()},
                {"warnings", warnings()},
                {"faults", faults()},
                {"bestWords", best()},
                {"exitStatuses", exitStatuses()}}
        .dump();
}

}  // namespace

const std::string& catalogJson() { return catalogJsonIn(Language::English); }

const std::string& catalogJsonIn(Language language) {
    // Both texts are built on the first call, whichever language it asks for, and later calls only
    // choose between them. The references returned stay valid until the program's statics are
    // destroyed.
    static const std::string english = catalogText(Language::English);
    static const std::string russian = catalogText(Language::Russian);
    return language == Language::Russian ? russian : english;
}

}  // namespace drill::study
