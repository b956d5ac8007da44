#pragma once
// Builds a package folder from a source: the test data folder "dep" with "Test.dat",
// "vmqd.dat", "SCR_", "student.dat" when there is a roster, the menu files when there is a menu,
// and the media files. Everything is encoded first (the question records straight into a spool
// file, so memory does not grow with the number of questions) and written into a temporary
// folder beside the target, which then takes the target's place: a failure leaves the target
// as it was.

#include "pack/diagnostics.h"
#include "pack/source_model.h"

#include <QTemporaryFile>
#include <memory>

namespace velmora::pack {

inline constexpr const char* kTestDataFolderName = "dep";

struct BuildOptions {
    bool force = false; // replace a non-empty target folder
};

// Empty findings on success.
Findings buildPackage(const PackageSource& source, const QString& packageFolder,
                      const BuildOptions& options = {});

// Every file of the package, by path relative to the package folder: in memory, copied from a
// source file, or spooled (written while encoding; the spool file lives as long as the image).
struct PackageImage {
    std::vector<std::pair<QString, QByteArray>> files;
    std::vector<std::pair<QString, QString>> copies; // relative target, source file
    std::vector<std::pair<QString, std::shared_ptr<QTemporaryFile>>> spooled;
};

// The package's files, or the reasons it cannot be made (nothing is written).
std::optional<PackageImage> encodePackage(const PackageSource& source, Findings& errors);

// Writes an image as the folder target: into a temporary folder beside it, then renamed into
// place. An existing non-empty target is replaced only with force, and only when it holds
// marker (a package's "dep", a source's "package.yaml"): --force never deletes an unrelated
// folder.
Findings writePackageImage(const PackageImage& image, const QString& target, bool force,
                           const QString& marker = QStringLiteral("dep"));

} // namespace velmora::pack
