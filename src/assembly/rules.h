#pragma once
// The selection rules language: one statement per line, recognised by the beginning of the
// trimmed line in upper case, values taken from fixed columns of the line as written.
//
//   RULE ...                    all criteria back to their start values
//   MATCH WEIGHT RANGE l-h      low = column 20, high = the last character (single digits)
//   MATCH WEIGHT w              low = high = the last character
//   MATCH CATEGORY >text<       category = after column 15, first and last character removed
//   MATCH QUESTION >text<       question text = after column 15, the same
//   MATCH ANSWER >text<         choice text = after column 13, the same
//   MATCH SCRIPTTAG >text<      script tag = after column 16, the same ("<MISSED ONLY>")
//   USE count                   count = after column 4; draw

#include <QString>
#include <QStringList>
#include <variant>

namespace velmora::assembly {

inline constexpr char kAllCriterion[] = "ALL";
inline constexpr char kMissedOnlyTag[] = "<MISSED ONLY>";

struct Criteria {
    QString category = QStringLiteral("ALL");
    QString question = QStringLiteral("ALL");
    QString answer = QStringLiteral("ALL");
    QString scriptTag = QStringLiteral("ALL");
    int weightLow = 0;
    int weightHigh = 9;

    bool missedOnly() const { return scriptTag == QLatin1String(kMissedOnlyTag); }
    friend bool operator==(const Criteria&, const Criteria&) = default;
};

// What one line does.
struct RuleSkip {};    // empty or unknown line
struct RuleChanged {}; // a criterion changed
struct RuleUse {
    QString count;
}; // draw with this count text
struct RuleFault {
    QString reason;
};
using RuleEffect = std::variant<RuleSkip, RuleChanged, RuleUse, RuleFault>;

// Applies one line (not yet trimmed) to criteria.
RuleEffect applyRuleLine(const QString& line, Criteria& criteria);

// Lines of a rules file: split at CR LF (a lone CR or LF also ends a line); a final line end
// does not start another line.
QStringList splitRuleLines(const QString& text);

// "Initializing: " + the percentage with a leading blank + " % complete".
QString initializingStatus(int percent);
// Int(100 × j ÷ L); 100 when there are no lines.
int initializingPercent(qsizetype j, qsizetype lineCount);

} // namespace velmora::assembly
