/*
 * Applies the text reference convention. A text whose trimmed form starts with the file prefix
 * becomes that file's lines, one with the blank prefix becomes the empty text, and any other text
 * passes through. resolve runs the optional parse hook on the text before it looks for a prefix,
 * and fileContent runs it again on a referenced file's content. The two public entry points differ
 * only in the hook and in the text given for a file that cannot be read. readTextFileLines decodes
 * the file with fromAnsi and ends every line with CR LF.
 */
#include "data/text_reference.h"

#include "platform/codepage.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>

namespace velmora::data {

namespace {

// In C++ source each "\\\\" is one backslash, so both prefixes start with two backslashes.
const QLatin1String FilePrefix("\\\\file:");
const QLatin1String BlankPrefix("\\\\blank:");

// The file name of a "\\file:" reference: the rest trimmed, a final CR LF dropped.
QString referencedName(const QString& trimmed) {
    QString name = trimBlanks(trimmed.mid(FilePrefix.size()));
    // Trailing spaces before a final CR LF survive the first trim, so the name is trimmed again
    // after the CR LF is chopped.
    if (name.endsWith(QLatin1String("\r\n"))) name.chop(2);
    return trimBlanks(name);
}

QString fileContent(const QString& name, const QString& folder, const TextParseHook& parse,
                    const QString& notFound) {
    bool ok = false;
    const QString content = readTextFileLines(resolveQuestionFilePath(folder, name), &ok);
    if (!ok) return notFound;
    // The content gets the same parse as the text, but it is not checked for a further reference.
    return parse ? parse(content) : content;
}

QString resolve(const QString& text, const QString& folder, const TextParseHook& parse,
                const QString& notFound) {
    // The prefix check runs on the parsed text, so a parse that yields a reference is followed; a
    // text returned unchanged is the parsed form, untrimmed.
    const QString parsed = parse ? parse(text) : text;
    const QString trimmed = trimBlanks(parsed);
    if (!trimmed.startsWith(QLatin1String("\\\\"))) return parsed;
    // The prefixes match in any letter case; a text that starts with two backslashes followed by
    // another word is returned as parsed.
    if (trimmed.startsWith(FilePrefix, Qt::CaseInsensitive))
        return fileContent(referencedName(trimmed), folder, parse, notFound);
    if (trimmed.startsWith(BlankPrefix, Qt::CaseInsensitive)) return QString();
    return parsed;
}

} // namespace

QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only code 32 is removed; tabs and line breaks stay, unlike QString::trimmed.
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

QString readTextFileLines(const QString& path, bool* ok) {
    *ok = false;
    // A folder or a missing path fails here before open is tried; *ok stays false and the result
    // is empty.
    if (!QFileInfo(path).isFile()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString content = fromAnsi(file.readAll());
    QString result;
    result.reserve(content.size() + 16);
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const QChar c = content[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        result += QStringView(content).sliced(lineStart, i - lineStart);
        result += QLatin1String("\r\n");
        // CR LF counts as one line end, and a lone CR or LF each ends a line; "a\rb\n\nc" gives a,
        // b, an empty line and c, each followed by CR LF.
        if (c == QLatin1Char('\r') && i + 1 < content.size() && content[i + 1] == QLatin1Char('\n'))
            ++i;
        lineStart = i + 1;
    }
    // A last line without its own line end still gets CR LF; an empty file gives an empty result
    // with *ok true.
    if (lineStart < content.size()) {
        result += QStringView(content).sliced(lineStart);
        result += QLatin1String("\r\n");
    }
    *ok = true;
    return result;
}

QString resolveTextReference(const QString& text, const QString& testDataFolder,
                             const TextParseHook& parse) {
    return resolve(text, testDataFolder, parse, QString::fromLatin1(QuestionTextFileNotFound));
}

QString resolveExplanationReference(const QString& text, const QString& testDataFolder) {
    // The empty hook turns the parse off, and the empty text given for a missing file leaves no
    // explanation.
    return resolve(text, testDataFolder, {}, QString());
}

} // namespace velmora::data
