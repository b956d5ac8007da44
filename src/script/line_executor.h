#pragma once
// Where the lines of a VMScript section go after their special lines: the statement executor
// (ExecuteLine), the conditional-block check and the text expansion (ExpandText). The
// statement and expansion components install their own; until then a line runs nothing, no
// block is skipped and a text expands to itself, so only the special lines of the section
// runners take effect.

#include <QString>
#include <QStringList>

namespace velmora::script {

class LineExecutor {
public:
    virtual ~LineExecutor() = default;
    // Runs one VMScript line (ExecuteLine).
    virtual void executeLine(const QString& line);
    // The conditional-block check after the line at 1-based index of lines (the store the
    // section reads); returns the index to go on from (index itself when nothing is skipped).
    virtual int checkConditionalBlock(const QStringList& lines, int index);
    // The text with its variables and expressions expanded (ExpandText).
    virtual QString expandText(const QString& text);
};

// The executor the section runners use; nullptr restores the one that runs nothing. Returns the
// previous one (nullptr for the default).
LineExecutor* setLineExecutor(LineExecutor* executor);
LineExecutor& lineExecutor();

} // namespace velmora::script
