#pragma once
// The author's view of rich text: what the HTML label and the equation renderer cannot lay out
// as the author wrote it. Each problem is one sentence.

#include <QStringList>

namespace velmora::render {

// Unterminated tags, end tags that close another element than their own, and tables, rows,
// cells, links and fonts left open.
QStringList htmlLayoutProblems(const QString& html);

// Words that need a following or preceding word and have none, braces that are not a style
// switch, size words without a two-digit size, character references beyond 255.
QStringList equationProblems(const QString& markup);

} // namespace velmora::render
