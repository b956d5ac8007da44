#pragma once
// Finalising test preparation: the pool is kept as "OrigQ.dat" and the generated test
// ("ToUse.dat") becomes the question data file.

#include "assembly/progress.h"

#include <QString>
#include <optional>

namespace velmora::assembly {

// nullopt on success. When there is no generated test, or a step fails, the question data file
// is left as it was (or put back) and the reason is returned.
std::optional<QString> finaliseTest(const QString& testDataFolder, PreparationProgress& progress);

} // namespace velmora::assembly
