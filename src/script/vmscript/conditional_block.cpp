/*
 * Runs "if … end if" blocks of script lines. evaluateCondition splits a condition at the first
 * kOperators entry that it contains and compares the two expanded operands. CheckBlock passes each
 * line of a true block to context.runLine and recurses into nested ifs, while SkipBlock walks past
 * a false block's lines, nested blocks included, to the matching "end if". Both advance the same
 * 1-based line index and clear the line once its block is consumed. checkConditionalLine is the
 * entry point, and it skips the block when its condition has no operator.
 */
#include "script/vmscript/conditional_block.h"
#include "data/text_helpers.h"

#include "script/vmscript/text_encoders.h"
#include "script/wildcard_match.h"

namespace velmora::script::vms {

namespace {

enum class Comparison { Equal, NotEqual, GreaterOrEqual, LessOrEqual, Greater, Less };

struct Operator {
    const char* text;
    Comparison comparison;
};

// Looked for in this order: the first one the condition contains is the operator, even when
// another stands earlier in the text.
constexpr Operator kOperators[] = {
    {" = ", Comparison::Equal},           {" >= ", Comparison::GreaterOrEqual},
    {" <= ", Comparison::LessOrEqual},    {" ! ", Comparison::NotEqual},
    {" > ", Comparison::Greater},         {" < ", Comparison::Less},
    {" <> ", Comparison::NotEqual},       {" != ", Comparison::NotEqual},
    {" == ", Comparison::Equal},
};

// The "=" rule: equal trimmed operands, or a right operand "^" pattern that the whole trimmed
// left operand matches.
bool equalOperands(const QString& left, const QString& right) {
    // After a leading "^", the rest of the right operand is a wildcard pattern that the trimmed
    // left operand must match as a whole; otherwise the trimmed texts must be equal.
    if (right.startsWith(u'^')) return matchesWildcard(trimSpaces(left), trimSpaces(right.mid(1)));
    return trimSpaces(left) == trimSpaces(right);
}

bool compare(Comparison comparison, const QString& left, const QString& right) {
    switch (comparison) {
    case Comparison::Equal: return equalOperands(left, right);
    case Comparison::NotEqual: return !equalOperands(left, right);
    // The ordering comparisons compare data::leadingValue of each operand, not the texts.
    case Comparison::GreaterOrEqual: return data::leadingValue(left) >= data::leadingValue(right);
    case Comparison::LessOrEqual: return data::leadingValue(left) <= data::leadingValue(right);
    case Comparison::Greater: return data::leadingValue(left) > data::leadingValue(right);
    case Comparison::Less: return data::leadingValue(left) < data::leadingValue(right);
    }
    return false;
}

bool isIfLine(const QString& line) {
    return line.startsWith(QLatin1String("if "), Qt::CaseInsensitive);
}

bool isEndIf(const QString& line) {
    return trimSpaces(line).toLower() == QLatin1String("end if");
}

// The next line of the block into line; false when the block ends without its "end if".
bool nextLine(QString& line, int& index, const BlockContext& context) {
    // The index is 1-based. Reading stops past kBlockLineLimit or past the last line, whichever
    // comes first.
    if (++index > kBlockLineLimit || index > context.lines.size()) return false;
    line = trimSpaces(context.lines[index - 1]);
    return true;
}

} // namespace

std::optional<bool> evaluateCondition(const QString& condition,
                                      const std::function<QString(const QString&)>& expand) {
    // For "a = b = c" the operator " = " is found first, and its second occurrence ends the right
    // operand. So the expanded sides are "a" and "b", and " c" is ignored.
    for (const Operator& op : kOperators) {
        const QLatin1String text(op.text);
        const qsizetype first = condition.indexOf(text);
        if (first < 0) continue;
        const qsizetype from = first + text.size();
        const qsizetype second = condition.indexOf(text, from);
        const QString left = expand(condition.left(first));
        const QString right = expand(condition.mid(from, second < 0 ? -1 : second - from));
        return compare(op.comparison, left, right);
    }
    return std::nullopt;
}

BlockOutcome CheckBlock(QString& line, int& index, const BlockContext& context) {
    if (!isIfLine(line)) return BlockOutcome::Done;
    // mid(3) drops the leading "if ", whatever its case.
    const std::optional<bool> condition = evaluateCondition(line.mid(3), context.expand);
    // A condition with no operator returns Failed with the index still on the if line, so the
    // caller can skip the block.
    if (!condition) return BlockOutcome::Failed;
    QString current = line;
    while (!isEndIf(current)) {
        if (!nextLine(current, index, context)) return BlockOutcome::Done;
        // While the condition is false, nothing is run; nested ifs are walked past so that their
        // "end if" does not close this block.
        if (!*condition) {
            SkipBlock(current, index, context);
            continue;
        }
        // A failing line (or a nested condition without operator) leaves this block there.
        if (!context.runLine(current)) return BlockOutcome::Done;
        // A nested block without an operator ends this block as well, leaving the index where the
        // nested one stopped.
        if (CheckBlock(current, index, context) == BlockOutcome::Failed) return BlockOutcome::Done;
    }
    // Clearing the line tells the caller that the block, up to its "end if", has been consumed.
    line.clear();
    return BlockOutcome::Done;
}

void SkipBlock(QString& line, int& index, const BlockContext& context) {
    if (!isIfLine(line)) return;
    QString current = line;
    while (!isEndIf(current)) {
        if (!nextLine(current, index, context)) return;
        SkipBlock(current, index, context);
    }
    line.clear();
}

int checkConditionalLine(const BlockContext& context, int index) {
    if (index < 1 || index > context.lines.size()) return index;
    QString line = trimSpaces(context.lines[index - 1]);
    // When the condition has no operator, the block is skipped so that none of its lines run. The
    // returned index is the last line consumed.
    if (CheckBlock(line, index, context) == BlockOutcome::Failed) SkipBlock(line, index, context);
    return index;
}

} // namespace velmora::script::vms
