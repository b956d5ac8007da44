#pragma once
// The text work of script loading: the integrity element, the precompile block, includes, the
// per-question handler names, the VMScript line stores and the texts of the two error boxes.

#include <QString>
#include <QStringList>
#include <functional>

namespace velmora::script {

inline constexpr int kQuestionScriptLineCount = 100;
inline constexpr char kNoLine[] = "NA";

// Every "<qs_integrity_tag>" + title + "</qs_integrity_tag>" (exact case) becomes the comment
// line "'// vms v7 integrity passed" and CR LF.
QString replaceIntegrityElement(QString text, const QString& title);

// From the first "<qs_precompile>" (any case) to the first "</qs_precompile>" after it; every
// exact occurrence of that text is removed. Nothing is removed when the closing marker is missing.
QString removePrecompileBlock(QString text);

// Splits text at CR LF, replaces each include line by the text readInclude gives for its file
// name (included text is not scanned again) and joins the lines, each followed by CR LF.
QString expandIncludes(const QString& text,
                       const std::function<QString(const QString& fileName)>& readInclude);

// A question's script with the precompile block removed and the eight handler words renamed to
// their per-question names ("oncorrect" becomes "OnCorrect_" + id, in any case, anywhere).
QString questionHandlerScript(const QString& script, const QString& questionId);

// The lines of a script field as the question line store keeps them: a line ends at a CR (the
// character after it is skipped), tabs are removed, characters after the last CR are not kept,
// at most maxLines lines.
QStringList scriptFieldLines(const QString& field, int maxLines);

// One entry per line (CR LF, CR or LF), tabs removed: the test script's line store.
QStringList testScriptLines(const QString& text);

// The fields of an engine error the boxes show.
struct ScriptErrorInfo {
    int number = 0;
    QString source, description, text;
    int line = 0, column = 0;
};

// "QuillScript Error" box text: the echoed line with a caret under the error column.
QString scriptErrorBoxText(const ScriptErrorInfo& error);
// The untitled start-up box: "Error: ", "Line: ", "Column: ", "Source: ", "Text: " lines.
QString startupErrorBoxText(const ScriptErrorInfo& error);

inline constexpr char kScriptErrorTitle[] = "QuillScript Error";

} // namespace velmora::script
