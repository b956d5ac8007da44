// The file statements: "file." lines, "save" and "vsave".

#include "data/text_reference.h"
#include "platform/codepage.h"
#include "platform/durable_file.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "script/statements/statement_rows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora::script::statements {
namespace {

using data::trimBlanks;

// Shows the message and the path in a File Error box. Every failure path in this file returns
// through here, so these statements return true even when the file work failed.
bool fileError(const char* message, const QString& path) {
    ShowMessage(QLatin1String(message) + QStringLiteral("\r\n\r\n") + path,
                QStringLiteral("File Error"));
    return true; // the statement reported its own failure
}

// Opens the file for random access and closes it: a missing file is created empty.
bool touch(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return false;
    file.close();
    return true;
}

// Replaces the file's content with text followed by CR LF; a failure keeps the old content.
bool writeText(const QString& path, const QString& text) {
    return replaceFileDurably(path, toAnsi(QString(text + QStringLiteral("\r\n"))));
}

QString piece(const QStringList& pieces, int index) {
    // A missing comma piece reads as empty: an argument "a.txt" alone gives an empty second and
    // third piece.
    return index < pieces.size() ? pieces[index] : QString();
}

// Copies source to destination, the text expanded unless asked not to.
bool copyText(Invocation& call, const QString& source, const QString& destination,
              bool expandText) {
    const std::optional<QString> text = readFileLines(source);
    // All three failures, including an unreadable source, are reported with the destination's
    // path. The destination is touched before the durable replacement, so it exists even if the
    // write fails.
    if (!text || !touch(destination) ||
        !writeText(destination, expandText ? call.expand(*text) : *text))
        return fileError("Unable to save file: ", destination);
    return true;
}

bool copyFile(Invocation& call) {
    // Example: "a.txt, b.txt, NoParse" gives source a.txt, destination b.txt and the noparse flag
    // (matched in any case), which copies the text unexpanded. Only the first two pieces are
    // expanded, and the split happens before expansion.
    const QStringList pieces = trimBlanks(call.argument).split(u',');
    const QString source = pathOrInTestFolder(trimBlanks(call.expand(piece(pieces, 0))));
    const QString destination = pathOrInTestFolder(trimBlanks(call.expand(piece(pieces, 1))));
    const bool noParse = trimBlanks(piece(pieces, 2)).toLower() == QLatin1String("noparse");
    return copyText(call, source, destination, !noParse);
}

bool clearFile(Invocation& call) {
    const QString path = pathOrInTestFolder(call.expand(call.argument));
    // Touching first lets the removal succeed for a missing file; the final touch leaves an empty
    // file in its place.
    if (!touch(path) || !QFile::remove(path) || !touch(path))
        return fileError("Unable to create file: ", path);
    return true;
}

bool makeFile(Invocation& call) {
    const QString path = pathOrInTestFolder(call.expand(call.argument));
    if (!touch(path)) return fileError("Unable to create file: ", path);
    return true;
}

bool deleteFile(Invocation& call) {
    const QString path = pathOrInTestFolder(call.expand(call.argument));
    // Touching first creates a missing file, so its removal succeeds: deleting a file that does
    // not exist is not reported.
    if (!touch(path) || !QFile::remove(path)) return fileError("Unable to delete file: ", path);
    return true;
}

bool appendFile(Invocation& call) {
    const QStringList pieces = trimBlanks(call.argument).split(u',');
    const QString path = pathOrInTestFolder(trimBlanks(call.expand(piece(pieces, 0))));
    QString text = trimBlanks(piece(pieces, 1));
    // The text is only the second comma piece, so a comma ends it early; noparse matches here only
    // in lower case.
    if (trimBlanks(piece(pieces, 2)) != QLatin1String("noparse")) text = call.expand(text);
    QFile file(path);
    const QByteArray bytes = toAnsi(QString(text + QStringLiteral("\r\n")));
    if (!touch(path) || !file.open(QIODevice::Append) || file.write(bytes) != bytes.size())
        return fileError("Unable to Append to file: ", path);
    return true;
}

bool makeDir(Invocation& call) {
    const QString path = call.expand(trimBlanks(call.argument));
    // An empty expanded path fails before mkdir. QDir::mkdir also returns false when the folder
    // already exists or its parent is missing.
    if (path.isEmpty() || !QDir().mkdir(nativePath(path)))
        return fileError("Unable to create folder: ", path);
    return true;
}

// A destination of "save" and "vsave": in the test folder unless its second and third
// characters are ":\" (or it is a path of its own).
QString saveDestination(Invocation& call, const QString& given) {
    const QString name = trimBlanks(call.expand(given));
    if (name.mid(1, 2) == QLatin1String(":\\") || name.startsWith(u'/'))
        return pathOrInTestFolder(name);
    return inTestFolder(name);
}

const StatementRow kFileRows[] = {
    {Match::Prefix, "file.copyfile ", copyFile},
    {Match::Prefix, "file.clearfile ", clearFile},
    {Match::Prefix, "file.makefile ", makeFile},
    {Match::Prefix, "file.deletefile ", deleteFile},
    {Match::Prefix, "file.appendfile ", appendFile},
    {Match::Prefix, "file.makedir ", makeDir},
};

} // namespace

bool runFileStatement(Invocation& call) {
    return runFirstMatch(kFileRows, call.executor, call.line);
}

bool saveStatement(Invocation& call) {
    const QStringList pieces = trimBlanks(call.argument).split(u',');
    // The source goes through inTestFolder, not pathOrInTestFolder as in copyFile, and its text is
    // always expanded.
    const QString source = inTestFolder(trimBlanks(call.expand(piece(pieces, 0))));
    return copyText(call, source, saveDestination(call, piece(pieces, 1)), true);
}

bool vsaveStatement(Invocation& call) {
    const QStringList pieces = trimBlanks(call.argument).split(u',');
    // The first piece is the text itself, expanded and trimmed, so a comma ends the text.
    const QString text = trimBlanks(call.expand(piece(pieces, 0)));
    const QString destination = saveDestination(call, piece(pieces, 1));
    if (!touch(destination) || !writeText(destination, text))
        return fileError("Unable to save file: ", destination);
    return true;
}

} // namespace velmora::script::statements
