// The shop floor's options of a study, checked: the machine profile whose
// figures limit it (--machine), the drill profile that gives its drill's
// inputs (--drill), and the hole its time and coolant are of (--depth,
// --holes).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "byte_reader.h"
#include "drill_profile.h"
#include "hole_columns.h"
#include "machine_profile.h"
#include "options.h"
#include "profile_places.h"

namespace drill::study {

struct ShopFloor {
    std::optional<MachineProfile> machine;
    std::optional<DrillProfile> drill;
    std::optional<Hole> hole;
    bool powerCurve = false;  // the spindle's chart in place of the study's (--power-curve)
};

// A profile's file by its name, open to be read (as an input file is:
// plan.h's OpenInput); throws UsageError when it cannot be opened.
using OpenProfile = std::function<std::unique_ptr<ByteReader>(const std::string& name)>;

// The profiles read (a bare name looked for in `folders`) and the hole;
// throws UsageError.
ShopFloor planShopFloor(const StudyOptions& options, const OpenProfile& openProfile, const ProfileFolders& folders);

// The options with the drill's inputs and tolerances in place where the
// command line gives none (nor the input file, whose columns are in
// `fileColumns`): the command line's own values win.  The tolerances only
// where the study has `boxes` to judge them by (a limit, a best point,
// samples), as --tolerance asks.
StudyOptions withDrill(const StudyOptions& options, const DrillProfile& drill, const std::vector<Column>& fileColumns,
                       bool boxes);

// The folders of this process's environment (environment_variable.h).
ProfileFolders systemProfileFolders();

}  // namespace drill::study
