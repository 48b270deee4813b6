// A value's text between the unit systems, by the rule of the rows: what a
// form that switches its units writes, so that switching back gives the
// same stored value.
#include <cstring>
#include <optional>
#include <string>

#include "drillcalc/calculation_environment.h"
#include "drillcalc/drillcalc.h"
#include "point_model.h"
#include "typed_value.h"

namespace study = drill::study;

namespace {

std::optional<study::Units> unitsNumbered(int units) {
    if (units == DRILLCALC_UNITS_OWN) return study::Units::Own;
    if (units == DRILLCALC_UNITS_SI) return study::Units::SI;
    return std::nullopt;
}

}  // namespace

extern "C" int drillcalc_convert_value_text(const char* symbol, const char* text, int from_units, int to_units,
                                            char* out, size_t out_size) {
    if (symbol == nullptr || text == nullptr || out == nullptr) return DRILLCALC_BAD_ARGUMENT;
    const std::optional<study::Column> column = study::columnNamed(symbol);
    const std::optional<study::Units> from = unitsNumbered(from_units);
    const std::optional<study::Units> to = unitsNumbered(to_units);
    // Only an input or a result is a stored value with a unit in each system.
    if (!column || !study::isStored(*column) || !from || !to) return DRILLCALC_BAD_ARGUMENT;
    try {
        // Reading and writing compute with the model's numbers, in the
        // calculation's environment, not the caller's.
        const drill::CalculationEnvironment environment;
        const std::optional<drill::Real> stored =
            study::storeTyped(study::withoutBlanksAround(text), study::unitsPerStoredUnit(*column, *from));
        if (!stored) return DRILLCALC_BAD_ARGUMENT;
        std::string converted;
        study::appendValueText(converted, *stored, *column, *to);
        if (converted.size() >= out_size) return DRILLCALC_BAD_ARGUMENT;
        std::memcpy(out, converted.c_str(), converted.size() + 1);
        return 0;
    } catch (...) {
        return DRILLCALC_BAD_ARGUMENT;
    }
}
