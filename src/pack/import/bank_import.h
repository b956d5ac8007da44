#pragma once
// "velmora-pack import": a question bank (GIFT or Moodle XML) becomes a package source, the
// folder with "package.yaml" and "files/" that "build" turns into a package.

#include "pack/diagnostics.h"
#include "pack/import/bank.h"
#include "pack/source_model.h"

#include <optional>

namespace velmora::pack {

struct ImportOptions {
    QString format;       // "gift", "moodlexml", or empty: found from the content
    bool force = false;   // replace an existing source folder
    bool replace = false; // substitute close characters for those Windows-1252 lacks
};

struct ImportResult {
    Findings errors;      // nothing was written when not empty
    Findings warnings;    // what was changed or left out, question by question
    QStringList replaced; // "→" (U+2192) by "->", 3 times
    QString format;
    int bankQuestions = 0;
    int imported = 0;
};

// The import formats by name.
QStringList bankFormatNames();

// "moodlexml" for content that starts with an XML declaration or <quiz>, else "gift".
QString detectBankFormat(const QByteArray& content);

// The source of a bank in memory: the package source and the pictures for files/. fileName
// names the bank in messages.
struct ImportedSource {
    PackageSource source;
    std::vector<BankFile> files;
};
std::optional<ImportedSource> importBankContent(const QByteArray& content, const QString& fileName,
                                                const ImportOptions& options, ImportResult& result);

// Reads bankFile and writes sourceFolder (only when there is no error).
ImportResult importBank(const QString& bankFile, const QString& sourceFolder,
                        const ImportOptions& options);

} // namespace velmora::pack
