#pragma once
// The text reference convention of question texts, choices, explanations and answers:
//   "\\file:" + name  the content of that text file of the test data folder, every line followed
//                     by CR LF (prefix in any letter case; name trimmed, a final CR LF dropped);
//   "\\blank:"        the empty text;
//   anything else     the text itself.

#include <QString>
#include <functional>

namespace velmora::data {

inline constexpr char QuestionTextFileNotFound[] = "[Question Text file not found]";

// The script's text parse (inline expressions), applied when the package turns it on. An empty
// function means the parse is off.
using TextParseHook = std::function<QString(const QString&)>;

// Leading and trailing blanks (code 32 only) removed.
QString trimBlanks(const QString& text);

// The text after the convention, passing it (and a referenced file's content) through parse
// when parse is set. A referenced file that is missing or unreadable gives
// "[Question Text file not found]".
QString resolveTextReference(const QString& text, const QString& testDataFolder,
                             const TextParseHook& parse = {});

// The explanation as the explanation window and the reports show it: the same convention
// without the parse; a referenced file that is missing leaves the explanation empty (no
// explanation is shown rather than a question-text notice).
QString resolveExplanationReference(const QString& text, const QString& testDataFolder);

// The content of a text file, every line (ended by CR LF, LF or CR, or by the end of the file)
// followed by CR LF. *ok is false (and the result empty) when the file cannot be read.
QString readTextFileLines(const QString& path, bool* ok);

} // namespace velmora::data
