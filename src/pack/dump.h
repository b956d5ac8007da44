#pragma once
// Dumps a package into its readable source form: "package.yaml", the runtime script as
// "script.vbs", the other files of the test data folder under "files" and the other files of
// the package folder under "root". Building the dump gives a package with the same content.

#include "pack/diagnostics.h"
#include "pack/source_model.h"

#include <QByteArray>

namespace velmora::pack {

// Writes the source; the written YAML is read back and compared with the package before
// anything is written (a difference is reported, nothing written). notes, when given, receives
// what the package's files hold that the client reads other than they look (the dump goes on).
Findings dumpPackage(const QString& packageFolder, const QString& outFolder, bool force,
                     Findings* notes = nullptr);

// Only "package.yaml" (for printing).
std::optional<QByteArray> dumpPackageText(const QString& packageFolder, Findings& errors,
                                          Findings* notes = nullptr);

// True when both describe packages of the same content.
bool samePackageContent(const PackageSource& a, const PackageSource& b);

} // namespace velmora::pack
