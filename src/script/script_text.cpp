/*
 * Prepares loaded script text for the engine and the line stores: it swaps the integrity element
 * for a comment line, cuts the precompile block, expands include lines, renames a question's
 * handler words with its ID, splits fields and test scripts into line lists, and builds the texts
 * of the two error boxes. questionHandlerScript removes the precompile block before it renames
 * anything.
 */
#include "script/script_text.h"

#include "data/runtime_script_file.h"

#include <algorithm>

namespace velmora::script {

namespace {

// Both the line separator for splitting and joining and the line end the generated texts use.
const QString crlf = QStringLiteral("\r\n");

// One renaming: the word is matched case-insensitively and replaced by the name plus the question
// ID.
struct HandlerRenaming {
    const char* word;
    const char* name;
};

// In this order: each word, in any case, becomes the name followed by the question's ID.
constexpr HandlerRenaming kHandlerRenamings[] = {
    {"onbuttonpress", "OnButtonPress_"},
    {"onclicklist", "OnClickList_"},
    {"onclickoption", "OnClickOption_"},
    {"oncorrect", "OnCorrect_"},
    {"ondisplay", "OnDisplay_"},
    {"onincorrect", "OnIncorrect_"},
    {"onview", "OnView_"},
    {"onshowanswers", "OnShowAnswers_"},
};

} // namespace

QString replaceIntegrityElement(QString text, const QString& title) {
    const QString element =
        QStringLiteral("<qs_integrity_tag>") + title + QStringLiteral("</qs_integrity_tag>");
    // For the title "Demo", only the exact "<qs_integrity_tag>Demo</qs_integrity_tag>" matches,
    // and every such occurrence is replaced.
    return text.replace(element, QStringLiteral("'// vms v7 integrity passed") + crlf);
}

QString removePrecompileBlock(QString text) {
    const QLatin1String open("<qs_precompile>");
    const QLatin1String close("</qs_precompile>");
    const qsizetype start = text.indexOf(open, 0, Qt::CaseInsensitive);
    if (start < 0) return text;
    // This search uses the default, case-sensitive comparison, so only a lower-case closing marker
    // ends the block.
    const qsizetype end = text.indexOf(close, start);
    if (end < 0) return text;
    // The block runs from the opening marker through the whole closing marker. With start 10 and
    // end 40, a 16-character closing marker gives mid(10, 46).
    const QString block = text.mid(start, end + close.size() - start);
    // remove() drops every exact occurrence of the block's text, not only the one that was found.
    return text.remove(block);
}

QString expandIncludes(const QString& text,
                       const std::function<QString(const QString& fileName)>& readInclude) {
    QString out;
    // A trailing CR LF leaves an empty last piece, so "a\r\nb\r\n" comes back as "a\r\nb\r\n\r\n".
    for (const QString& line : text.split(crlf)) {
        const auto name = data::includeFileName(line);
        out += name ? readInclude(*name) : line;
        out += crlf;
    }
    return out;
}

QString questionHandlerScript(const QString& script, const QString& questionId) {
    QString text = removePrecompileBlock(script);
    // Example: "Sub oncorrect" with ID "Q12" becomes "Sub OnCorrect_Q12".
    for (const HandlerRenaming& renaming : kHandlerRenamings)
        text.replace(QLatin1String(renaming.word), QLatin1String(renaming.name) + questionId,
                     Qt::CaseInsensitive);
    return text;
}

QStringList scriptFieldLines(const QString& field, int maxLines) {
    QStringList lines;
    QString current;
    // The loop stops as soon as maxLines lines are collected, and text after the last CR is never
    // added.
    for (qsizetype i = 0; i < field.size() && lines.size() < maxLines; ++i) {
        if (field[i] != QLatin1Char('\r')) {
            current += field[i];
            continue;
        }
        // The character after the CR is skipped whatever it is: "a\rb" yields only "a".
        ++i; // the line feed after the carriage return
        lines << current.remove(QLatin1Char('\t'));
        current.clear();
    }
    return lines;
}

QStringList testScriptLines(const QString& text) {
    QString normal = text;
    // CR LF is replaced first so that it becomes one break and not two.
    normal.replace(crlf, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Dropping one trailing break makes "a\nb\n" two entries; an empty text, or a text that is
    // only one break, gives an empty list.
    if (normal.endsWith(QLatin1Char('\n'))) normal.chop(1);
    if (normal.isEmpty()) return {};
    QStringList lines = normal.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line.remove(QLatin1Char('\t'));
    return lines;
}

QString scriptErrorBoxText(const ScriptErrorInfo& error) {
    // The caret is indented by column + 2 so it sits under the echoed text after "> ". Column 3
    // gives 5 spaces, and a negative column gives none.
    return QStringLiteral("*** Script Error ***") + crlf + crlf + QStringLiteral("> ") +
           error.text + crlf + QString(std::max(0, error.column + 2), QLatin1Char(' ')) +
           QLatin1Char('^') + crlf + QStringLiteral("{ ") + error.description +
           QStringLiteral(" }") + crlf;
}

QString startupErrorBoxText(const ScriptErrorInfo& error) {
    return QStringLiteral("Error: ") + error.description + crlf + QStringLiteral("Line: ") +
           QString::number(error.line) + crlf + QStringLiteral("Column: ") +
           QString::number(error.column) + crlf + QStringLiteral("Source: ") + error.source + crlf +
           QStringLiteral("Text: ") + error.text + crlf;
}

} // namespace velmora::script
