/*
 * Reads rules text one line at a time. Each line is trimmed and matched against a keyword table
 * without regard to case; its handler then resets or narrows the shared Criteria, returns the
 * count text of a "use" line, or reports a fault, and any other line is skipped. splitRuleLines
 * cuts the text into lines, and the last two functions give the status text shown while the lines
 * are read.
 */
#include "assembly/rules.h"

#include <array>
#include <optional>

namespace velmora::assembly {
namespace {

using Handler = RuleEffect (*)(const QString& line, Criteria& criteria);

// A digit 0 to 9 at 0-based index of line, or -1.
int digitAt(const QString& line, qsizetype index) {
    // Out-of-range indexes give -1, so a short line becomes a rule fault rather than a read past
    // its end.
    if (index < 0 || index >= line.size()) return -1;
    const char16_t c = line[index].unicode();
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// The text after the first `skip` characters with its first and last characters removed.
std::optional<QString> bracketedAfter(const QString& line, qsizetype skip) {
    const QString rest = line.mid(skip);
    // Exactly two characters give an empty value: "match category ><" sets an empty category.
    if (rest.size() < 2) return std::nullopt;
    return rest.mid(1, rest.size() - 2);
}

RuleEffect weightFault(const QString& what) {
    return RuleFault{QStringLiteral("the %1 weight is not a digit from 0 to 9").arg(what)};
}

RuleEffect onRule(const QString&, Criteria& c) {
    // Every restriction is cleared, so each rule block starts from none; the number after RULE is
    // not read here.
    c = Criteria{};
    return RuleChanged{};
}

RuleEffect onWeightRange(const QString& line, Criteria& c) {
    constexpr qsizetype kLowColumn = 20;
    // Only column 20 and the last character are read: "match weight range 1 to 3" also gives 1 to
    // 3.
    const int low = digitAt(line, kLowColumn - 1);
    if (low < 0) return weightFault(QStringLiteral("low (column 20)"));
    const int high = digitAt(line, line.size() - 1);
    if (high < 0) return weightFault(QStringLiteral("high (last character)"));
    c.weightLow = low;
    c.weightHigh = high;
    return RuleChanged{};
}

RuleEffect onWeight(const QString& line, Criteria& c) {
    const int weight = digitAt(line, line.size() - 1);
    if (weight < 0) return weightFault(QStringLiteral("(last character)"));
    c.weightLow = c.weightHigh = weight;
    return RuleChanged{};
}

// Skip is the keyword's length plus one space, for example 15 for "MATCH CATEGORY ".
template <QString Criteria::*Member, qsizetype Skip>
RuleEffect onText(const QString& line, Criteria& c) {
    const std::optional<QString> value = bracketedAfter(line, Skip);
    if (!value)
        return RuleFault{QStringLiteral("the value after column %1 must be enclosed in two "
                                        "characters such as >text<")
                             .arg(Skip)};
    c.*Member = *value;
    return RuleChanged{};
}

RuleEffect onUse(const QString& line, Criteria&) {
    // Handlers receive the trimmed line in its own case, so "use 10" gives "10", and text values
    // keep their case.
    return RuleUse{line.mid(4)};
}

struct Keyword {
    const char* text; // upper case
    Handler handler;
};

// Checked in this order: the first keyword the line begins with decides.
const std::array kKeywords = {
    Keyword{"RULE", onRule},
    Keyword{"MATCH WEIGHT RANGE", onWeightRange},
    Keyword{"MATCH WEIGHT", onWeight},
    Keyword{"MATCH CATEGORY", onText<&Criteria::category, 15>},
    Keyword{"MATCH QUESTION", onText<&Criteria::question, 15>},
    Keyword{"MATCH ANSWER", onText<&Criteria::answer, 13>},
    Keyword{"MATCH SCRIPTTAG", onText<&Criteria::scriptTag, 16>},
    Keyword{"USE", onUse},
};

} // namespace

RuleEffect applyRuleLine(const QString& rawLine, Criteria& criteria) {
    const QString line = rawLine.trimmed();
    if (line.isEmpty()) return RuleSkip{};
    const QString upper = line.toUpper();
    // The order matters: "MATCH WEIGHT RANGE" must come before its prefix "MATCH WEIGHT", or a
    // range line would be read as one weight from its last digit.
    for (const Keyword& keyword : kKeywords) {
        if (upper.startsWith(QLatin1String(keyword.text))) return keyword.handler(line, criteria);
    }
    // Lines with no known keyword are skipped without a fault.
    return RuleSkip{};
}

QStringList splitRuleLines(const QString& text) {
    QStringList lines;
    QString current;
    bool open = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF counts as one break, and a lone CR or LF each end a line, so "a\r\n\r\nb"
            // gives "a", "", "b".
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            lines.append(current);
            current.clear();
            open = false;
        } else {
            current.append(c);
            open = true;
        }
    }
    // A last line without a break is kept, and a trailing break adds no empty line.
    if (open) lines.append(current);
    return lines;
}

QString initializingStatus(int percent) {
    return QLatin1String("Initializing:  ") + QString::number(percent) +
           QLatin1String(" % complete");
}

int initializingPercent(qsizetype j, qsizetype lineCount) {
    // No lines at all report 100, which also avoids dividing by zero.
    if (lineCount <= 0) return 100;
    return static_cast<int>(100 * j / lineCount);
}

} // namespace velmora::assembly
