#pragma once
// The special lines of the VMScript sections: lines a section runner recognises, in addition to
// handing them to the statement executor, and what they leave in the script state.

#include "script/line_executor.h"

#include <QString>

namespace velmora::script {

// A line of a package-level section of the test script ("onstart", "onshowhelp", the window
// sections "..._resize" ...).
void applyPackageSpecialLine(const QString& section, const QString& line, LineExecutor& executor);
// What opening a package-level section does ("onshowreport" clears the report text).
void packageSectionOpened(const QString& section);
// The last line a package-level section reads: "..._eventtimer" sections stop after line 2000.
int packageSectionLimit(const QString& section, int lineCount);

// A line of a question's section ("ondisplay", "onview", "oncorrect" ...).
void applyQuestionSpecialLine(const QString& event, const QString& line, LineExecutor& executor);
// Events whose sections may press Next or Back ("click next" stops the section).
bool isNavigatingEvent(const QString& event);

// "showoption": the captions of the nine answer options from comma-separated items, in the
// session's arrangement when shuffle is on.
QStringList optionCaptions(const QString& items, bool shuffle, const std::array<int, 9>& order);

// What "showlist" and "showoption" (and the command object's ShowList and ShowOption) leave for
// the next display: the list width and items ("&#044;" for a comma inside an item), and the
// option captions.
void setDisplayList(QString text);
void setDisplayOptions(const QString& items);

} // namespace velmora::script
