#pragma once
// The question script that turns a typed-answer question into a matching question: the items
// are the answer options, one drop-down list beside each holds the matches (the items of the
// answer key's first line), and the lists' choices, joined by ",", are the typed answer.

#include <QStringList>

namespace velmora::pack {

inline constexpr int kMatchingLists = 5; // drop-down lists of the main window

// The OnDisplay statement that shows the items as answer options.
QString showOptionStatement(const QStringList& items);

// The OnView and OnShowAnswers procedures for count items (LF line ends).
QString matchingProcedures(int count);

// A VBScript string literal of text.
QString vbsString(const QString& text);

} // namespace velmora::pack
