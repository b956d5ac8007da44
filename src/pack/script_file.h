#pragma once
// The runtime script file "SCR_": every character code in decimal followed by a lower-case "x"
// ("Hi" is "72x105x").

#include <QByteArray>
#include <QString>

namespace velmora::pack {

inline constexpr const char* kRuntimeScriptFileName = "SCR_";

// Encodes single-byte text. A byte 0 cannot be stored and is left out.
QByteArray encodeScriptFile(QByteArrayView text);

// Decodes the file content: split at every "x"; each piece gives the character whose code is
// the number of its last three characters when that number is above 0, else nothing.
QByteArray decodeScriptFile(QByteArrayView content);

// "" when content is a valid encoding (codes 1 to 255 of one to three digits, each followed by
// "x"; blanks and line ends after the last "x" are allowed), else what is wrong where: the
// client would decode such a piece to another character or to nothing.
QString scriptFileProblem(QByteArrayView content);

} // namespace velmora::pack
