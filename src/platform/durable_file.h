#pragma once
// Replacing a file so that a crash or power cut at any moment leaves either the old file or the
// new one whole: the bytes go to a temporary file beside it, which is flushed to the disk and
// renamed over the file; then the folder is flushed too, so the rename itself survives.

#include <QByteArray>
#include <QString>

namespace velmora {

// The temporary file's name is path + temporarySuffix. False (the old file untouched, the
// temporary removed) when any step fails.
bool replaceFileDurably(const QString& path, const QByteArray& bytes,
                        const QString& temporarySuffix = QStringLiteral(".tmp"));

// Flushes the folder's list of names to the disk (after a rename or a new file in it).
bool syncFolder(const QString& folder);

} // namespace velmora
