#pragma once
// Small helpers shared by the source reader and writer.

#include "pack/source_model.h"

#include <QString>
#include <optional>
#include <string>

namespace YAML {
class Node;
}

namespace velmora::pack {

// A text written with this tag keeps its line ends exactly (no LF to CR LF).
inline constexpr const char* kExactTag = "!exact";

int yamlLine(const YAML::Node& node);

// UTF-8 to text; ok becomes false on invalid UTF-8.
QString fromUtf8Checked(const std::string& bytes, bool* ok);

// true/yes/on and false/no/off in any case; nothing for anything else.
std::optional<bool> plainBoolean(const std::string& scalar);

// "multiple-choice" → "1" ...; a text of digits or an empty text stands for itself.
std::optional<QString> kindCode(const QString& kind);
// "1" → "multiple-choice" ...; nothing for other codes.
std::optional<QString> kindName(const QString& code);

// "r,g,b" with each value a 16-bit whole number.
std::optional<Rgb> parseRgb(const QString& text);
QString formatRgb(const Rgb& rgb);

} // namespace velmora::pack
