#pragma once
// Reads a package source: the folder with "package.yaml", the runtime script file it names, the
// "files" folder (copied into the test data folder) and the "root" folder (copied into the
// package folder). Errors name the file, the line and the question.

#include "pack/diagnostics.h"
#include "pack/source_model.h"

#include <optional>

namespace velmora::pack {

inline constexpr const char* kSourceFileName = "package.yaml";
inline constexpr const char* kMediaFolderName = "files";
inline constexpr const char* kRootFolderName = "root";

struct SourceReadResult {
    std::optional<PackageSource> source; // nothing when errors is not empty
    Findings errors;
};

// Reads SOURCE_DIR/package.yaml and lists the media files.
SourceReadResult readSourceFolder(const QString& folder);

// Reads the text of a "package.yaml"; fileName is used in messages, baseFolder resolves the
// runtime script file (an empty baseFolder refuses a runtime script file).
SourceReadResult readSourceText(const QByteArray& yaml, const QString& fileName,
                                const QString& baseFolder);

// Runtime script file text to package text: a file that holds a CR is taken exactly, otherwise
// its LF line ends become CR LF.
QString scriptFromFile(const QString& text);

// Source text to package text: every LF not preceded by CR becomes CR LF.
QString toPackageLines(const QString& text);

} // namespace velmora::pack
