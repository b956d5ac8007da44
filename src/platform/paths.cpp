/*
 * Turns Windows-style package paths into native ones. Drive letters map through environment
 * variables to a root, separators become "/", and findCaseInsensitive then walks the result
 * segment by segment against the file system to correct letter case. resolvePackagePath and
 * resolveQuestionFilePath combine these steps and differ only in how they treat a leading
 * separator.
 */
#include "paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace velmora {

QString toSlashes(QString path) {
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

bool hasDriveLetter(QStringView path) {
    // The letter must be ASCII; isLetter alone would also accept letters of other scripts.
    return path.size() >= 3 && path[0].isLetter() && path[0].unicode() < 128 &&
           path[1] == QLatin1Char(':') &&
           (path[2] == QLatin1Char('\\') || path[2] == QLatin1Char('/'));
}

bool isAbsolutePackagePath(QStringView path) {
    return (!path.isEmpty() && (path[0] == QLatin1Char('/') || path[0] == QLatin1Char('\\'))) ||
           hasDriveLetter(path);
}

QString driveRoot(QChar letter) {
    // The letter is upper-cased, so "c:\x" reads VELMORA_DRIVE_C.
    const QByteArray name = "VELMORA_DRIVE_" + QString(letter.toUpper()).toLatin1();
    const QString root = qEnvironmentVariable(name.constData());
    return withTrailingSlash(root.isEmpty() ? QStringLiteral("/") : toSlashes(root));
}

QString nativePath(const QString& path) {
    // mid(3) drops the "X:\" prefix: "D:\pkg\a.txt" with VELMORA_DRIVE_D unset gives "/" +
    // "pkg/a.txt".
    if (hasDriveLetter(path)) return driveRoot(path[0]) + toSlashes(path.mid(3));
    return toSlashes(path);
}

QString withTrailingSlash(QString folder) {
    // Repeated trailing slashes collapse to one, a lone "/" is kept, and an empty folder becomes
    // "/".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

namespace {

// The entry of dir whose name equals name without regard to case, or name itself.
QString matchEntry(const QString& dir, const QString& name) {
    // The exact spelling is tried first, so the folder is listed only when it is missing.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        QFileInfo::exists(dir + name))
        return name;
    const QStringList entries =
        QDir(dir.isEmpty() ? QStringLiteral(".") : dir)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    return name;
}

} // namespace

QString findCaseInsensitive(const QString& path) {
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    // For "/a/b" the parts are "", "a", "b": the empty first part keeps the leading "/", so "a" is
    // matched in "/".
    const QStringList parts = path.split(QLatin1Char('/'));
    QString result;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) result += QLatin1Char('/');
        // result already ends in "/" here, so it serves as the folder prefix for the segment's
        // lookup.
        result += matchEntry(result, parts[i]);
    }
    return result;
}

QString resolvePackagePath(const QString& folder, const QString& name) {
    const QString native = nativePath(name.trimmed());
    // The absolute test runs on the name before nativePath, because nativePath turns a drive
    // letter into a root that may not begin with a separator.
    if (isAbsolutePackagePath(name.trimmed())) return findCaseInsensitive(native);
    return findCaseInsensitive(withTrailingSlash(nativePath(folder)) + native);
}

QString resolveQuestionFilePath(const QString& folder, const QString& name) {
    QString trimmed = name.trimmed();
    if (hasDriveLetter(trimmed)) return findCaseInsensitive(nativePath(trimmed));
    qsizetype separators = 0;
    // Leading separators are stripped, so "\texts\a.txt" resolves inside folder instead of from
    // the root.
    while (separators < trimmed.size() &&
           (trimmed[separators] == u'/' || trimmed[separators] == u'\\'))
        ++separators;
    return resolvePackagePath(folder, trimmed.mid(separators));
}

} // namespace velmora
