#pragma once
// Reads a package folder back into the source model: the test definition, the questions, the
// roster, the runtime script, the menu files and every other file as media.

#include "pack/diagnostics.h"
#include "pack/source_model.h"

#include <optional>

namespace velmora::pack {

struct PackageReadResult {
    std::optional<PackageSource> source; // nothing when errors is not empty
    Findings errors;                     // files that cannot be read, with the reason
    // Files the client reads other than they look: a partial last record, a definition that is
    // truncated or oversized, a runtime script that is not a valid encoding.
    Findings notes;
};

PackageReadResult readPackageFolder(const QString& packageFolder);

} // namespace velmora::pack
