#pragma once
// Whole-file text reads and writes in the package code page (Windows-1252), as the script
// stores and the file statements use them.

#include <QString>
#include <optional>

namespace velmora::script::stores {

// The whole file as text; a missing or unreadable file gives an empty text.
QString ReadTextFile(const QString& path);

// The whole file as text when it could be read, an empty text when it does not exist, and
// nothing when it exists but cannot be read (a folder, no permission): a caller that writes
// back must not replace what it never read.
std::optional<QString> readExistingTextFile(const QString& path);

// Creates or replaces the file with text followed by CR LF. The bytes go to a temporary file
// that is renamed over the old one, so a crash mid-write keeps the old file whole. False when
// the file could not be written (the old file is then untouched).
bool WriteTextFile(const QString& path, const QString& text);

} // namespace velmora::script::stores
