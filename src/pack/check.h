#pragma once
// The author's checks on a package or its source: missing files, texts that do not fit or
// cannot be written, choice questions without a correct choice, weights outside 0 to 9,
// selections of fewer than 2 questions, duplicate question IDs.

#include "pack/diagnostics.h"
#include "pack/source_model.h"

namespace velmora::pack {

Findings checkPackageSource(const PackageSource& source);

// The file names a question refers to: exhibit, "\\file:" texts, inline images and sounds of
// its script.
struct FileReference {
    QString what; // "exhibit", "inline image" ...
    QString name;
};
std::vector<FileReference> questionReferences(const QuestionSource& q);

// "@include" file names of the runtime script.
QStringList scriptIncludes(const QString& script);

// A line (trimmed, lower case) that opens a package-level section of the test script.
bool isTestScriptSection(const QString& line);

} // namespace velmora::pack
