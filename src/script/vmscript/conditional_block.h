#pragma once
// Conditional blocks: a line "if " condition runs or skips the lines up to its matching
// "end if". A condition is a left operand, one operator with a space on each side, and a right
// operand; the operands are expanded before they are compared.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace velmora::script::vms {

// The true value of a condition (the text after "if "), or nullopt when it holds no operator.
std::optional<bool> evaluateCondition(const QString& condition,
                                      const std::function<QString(const QString&)>& expand);

// What the block check needs from its caller: the line store (1-based indexes), the statement
// executor (false when the line failed) and the expansion.
struct BlockContext {
    const QStringList& lines;
    std::function<bool(const QString& line)> runLine;
    std::function<QString(const QString& text)> expand;
};

enum class BlockOutcome { Done, Failed };

// For a line that begins with "if " (any case): evaluates the condition and runs or skips the
// block; index ends on the block's "end if" and line becomes empty. A condition without an
// operator fails the line (nothing of its block runs). Any other line: nothing happens.
BlockOutcome CheckBlock(QString& line, int& index, const BlockContext& context);

// For a line that begins with "if ": moves index to the matching "end if" without running
// anything and empties line. Any other line: nothing happens.
void SkipBlock(QString& line, int& index, const BlockContext& context);

// The block check of a section runner after the line at 1-based index: a conditional line runs
// or skips its block; one without an operator skips it whole (none of it runs). Returns the
// index to go on from.
int checkConditionalLine(const BlockContext& context, int index);

// A block is read at most up to this line index.
inline constexpr int kBlockLineLimit = 2000;

} // namespace velmora::script::vms
