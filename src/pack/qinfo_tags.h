#pragma once
// The readable "tags" of a question: the "qinfo" element of its script, kept as the script's
// first line, a comment ('<qinfo><topic>shapes</topic></qinfo>) so that the code still runs.

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace velmora::pack {

using QinfoTags = std::vector<std::pair<QString, QString>>;

// The comment line for the tags, followed by CR LF.
QString qinfoLine(const QinfoTags& tags);

// Tags and the rest of the script when the script starts with a line qinfoLine makes exactly.
std::optional<std::pair<QinfoTags, QString>> splitQinfo(const QString& script);

// A tag name or value that the line can hold (no "<", ">" or line break; names not empty).
bool validTagText(const QString& text, bool name);

} // namespace velmora::pack
