#pragma once
// Paths that come from packages: written on Windows with "\" or "/" as separators, on a file
// system that ignores letter case, sometimes with a drive letter. Everything here turns them
// into native absolute paths.
//
// Drive letters: "X:\rest" and "X:/rest" name "<root of X>/rest". The root of drive X is the
// value of the environment variable VELMORA_DRIVE_X when it is set, otherwise "/".

#include <QString>

namespace velmora {

// "\" becomes "/"; nothing else changes.
QString toSlashes(QString path);

// "X:\..." or "X:/...".
bool hasDriveLetter(QStringView path);

// Starts with a separator or a drive letter form.
bool isAbsolutePackagePath(QStringView path);

// Root folder of a drive letter, always ending in "/".
QString driveRoot(QChar letter);

// Native form of an absolute package path: separators turned to "/", a drive letter replaced
// by its root. A relative path only gets its separators turned.
QString nativePath(const QString& path);

// Folder path with exactly one trailing "/".
QString withTrailingSlash(QString folder);

// The path of an existing file or folder whose name matches path without regard to letter case,
// segment by segment; the exact spelling wins when it exists. When no match exists the path is
// returned with the segments that matched corrected and the rest as given.
QString findCaseInsensitive(const QString& path);

// name resolved against folder: an absolute name (after nativePath) stands alone, a relative one
// is appended to folder; then the letter case is resolved against the file system.
QString resolvePackagePath(const QString& folder, const QString& name);

// A file name that a question gives ("\\file:" texts, exhibits, inline pictures): inside folder
// even when it begins with "\" or "/" ("\texts\a.txt" is folder + "texts/a.txt"); only a
// drive-letter path stands alone. Letter case resolved as above.
QString resolveQuestionFilePath(const QString& folder, const QString& name);

} // namespace velmora
