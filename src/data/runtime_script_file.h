#pragma once
// The runtime script file "SCR_": every character code in decimal followed by a lower-case "x"
// ("Hi" is "72x105x"). The client reads it; velmora-pack writes and reads it.

#include <QByteArray>
#include <QString>
#include <optional>

namespace velmora::data {

inline constexpr const char* kRuntimeScriptFileName = "SCR_";
// The test script: the package-level VMScript lines, plain Windows-1252 text with CR LF line
// breaks, one line per entry. Optional.
inline constexpr const char* kTestScriptFileName = "TestScript.vms";

// Encodes single-byte text. A byte 0 cannot be stored and is left out.
QByteArray encodeScriptFile(QByteArrayView text);

// Decodes the file content: split at every "x"; each piece gives the character whose code is
// the number of its last three characters when that number is above 0, else nothing.
QByteArray decodeScriptFile(QByteArrayView content);

// "" when content is a valid encoding (codes 1 to 255 of one to three digits, each followed by
// "x"; blanks and line ends after the last "x" are allowed), else what is wrong where: the
// client would decode such a piece to another character or to nothing.
QString scriptFileProblem(QByteArrayView content);

// An include line: with its tabs removed and blanks trimmed it begins with "@include" in any
// case. The file name is the line without tabs, every "@include " (any case) and every double
// quote, trimmed. nullopt for any other line.
std::optional<QString> includeFileName(QString line);

} // namespace velmora::data
