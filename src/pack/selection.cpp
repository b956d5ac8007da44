/*
 * Works out how many questions a test's selection rules pick. The rules are either the test's
 * custom text or are built from a preset name. countSelection walks them line by line: RULE resets
 * the criteria, MATCH lines narrow them, and each USE takes up to a count of the still unpicked
 * questions that match, in pool order. A picked question leaves the pool, so a later USE never
 * counts it twice.
 */
#include "pack/selection.h"

#include "data/field_record.h"

#include <QStringList>
#include <array>

namespace velmora::pack {
namespace {

struct PresetLine {
    const char* prefix;
    const char* rule; // "" for the two special forms
};

// Matched in order by prefix; the first and last entries build their rule from the preset text.
const std::array<PresetLine, 11> kPresets{{
    {"Questions from", ""},
    {"Easy Q", "match weight range 1-3"},
    {"Medium Q", "match weight range 4-6"},
    {"Hard Q", "match weight range 7-9"},
    {"Easy/Med", "match weight range 1-6"},
    {"Medium/H", "match weight range 4-9"},
    {"Balance Medium1", "match weight range 2-8"},
    {"Balance Medium2", "match weight range 3-7"},
    {"Balanced Easy", "match weight range 1-7"},
    {"Balanced Hard", "match weight range 3-9"},
    {"Only weight", ""},
}};

// The defaults accept every question: ALL for each text criterion and weights 0 to 9.
struct Criteria {
    QString category = QStringLiteral("ALL");
    QString question = QStringLiteral("ALL");
    QString answer = QStringLiteral("ALL");
    QString tag = QStringLiteral("ALL");
    int low = 0, high = 9;
};

long long leadingNumber(const QString& s) {
    return data::leadingNumber(s);
}

// Drops skip characters and then the first and last characters of the rest, the delimiters: "match
// category >Maths<" with skip 15 gives "Maths".
QString inner(const QString& line, int skip) {
    const QString rest = line.mid(skip);
    return rest.size() >= 2 ? rest.mid(1, rest.size() - 2) : QString();
}

// Question text may point to a file ("\\file:name") or be blank ("\\blank:"); the search uses the
// resolved text, with a fixed placeholder when the file is not found.
QString resolved(const QString& text, const FileText& fileText) {
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1String("\\\\file:"), Qt::CaseInsensitive))
        return fileText(t.mid(7).trimmed())
            .value_or(QStringLiteral("[Question Text file not found]"));
    if (t.startsWith(QLatin1String("\\\\blank:"), Qt::CaseInsensitive)) return {};
    return text;
}

bool isCandidate(const QuestionSource& q, const Criteria& c, const FileText& fileText) {
    // "<MISSED ONLY>" ignores every other criterion, weight included, and keeps the questions not
    // marked answered with "1".
    if (c.tag == u"<MISSED ONLY>") return q.answeredMark != u"1";
    if (c.category != u"ALL" && c.category != q.category) return false;
    if (c.question != u"ALL") {
        // The id padded to six digits after "qid" lets a question rule match an id: id 42 gives
        // "qid000042".
        const QString id = QString(QStringLiteral("000000") + q.id).right(6);
        const QString hay =
            resolved(q.text, fileText) + QStringLiteral("\r\nqid") + id + QStringLiteral("\r\n");
        if (!hay.contains(c.question, Qt::CaseInsensitive)) return false;
    }
    if (c.answer != u"ALL") {
        QString hay;
        for (const QString& choice : q.choices)
            hay += choice + QLatin1Char(' ');
        if (!hay.contains(c.answer, Qt::CaseInsensitive)) return false;
    }
    if (c.tag != u"ALL" && !q.script.contains(c.tag, Qt::CaseInsensitive)) return false;
    // The weight is compared by its leading number against the inclusive range.
    const long long w = leadingNumber(q.weight);
    return w >= c.low && w <= c.high;
}

bool digitAt(const QString& line, qsizetype i, int& out) {
    if (i < 0 || i >= line.size() || !line[i].isDigit()) return false;
    out = line[i].digitValue();
    return true;
}

} // namespace

std::optional<QString> presetRules(const QString& preset, const QString& count) {
    // Every preset rule set starts with "RULE 10" and ends with one use line for count.
    const QString head = QStringLiteral("RULE 10\r\n");
    const QString use = QStringLiteral("use ") + count + QStringLiteral("\r\n");
    if (preset.isEmpty() || preset.compare(QLatin1String("questions from any category or weight"),
                                           Qt::CaseInsensitive) == 0)
        return head + use;
    for (const auto& p : kPresets) {
        if (!preset.startsWith(QLatin1String(p.prefix))) continue;
        QString rule = QLatin1String(p.rule);
        if (QLatin1String(p.prefix) == QLatin1String("Questions from"))
            rule = QStringLiteral("match category >") + preset.mid(15) + QLatin1Char('<');
        else if (QLatin1String(p.prefix) == QLatin1String("Only weight"))
            rule = QStringLiteral("match weight ") + preset.mid(12, 1);
        return head + rule + QStringLiteral("\r\n") + use;
    }
    // A preset matching no prefix yields nothing.
    return std::nullopt;
}

std::optional<QString> effectiveRules(const TestSource& test) {
    if (test.customRulesSwitch == u"1") return test.customRules;
    // A count of "0" or an empty one means all questions.
    const QString count = test.questionCount == u"0" || test.questionCount.isEmpty()
                              ? QStringLiteral("ALL")
                              : test.questionCount;
    return presetRules(test.preset, count);
}

SelectionCount countSelection(const QString& rules, const std::vector<QuestionSource>& pool,
                              const FileText& fileText) {
    SelectionCount result;
    std::vector<const QuestionSource*> left;
    for (const auto& q : pool)
        left.push_back(&q);
    Criteria c;
    for (const QString& raw : rules.split(QStringLiteral("\r\n"))) {
        const QString line = raw.trimmed();
        const QString upper = line.toUpper();
        if (line.isEmpty()) continue;
        if (upper.startsWith(u"RULE")) {
            c = Criteria{};
        } else if (upper.startsWith(u"MATCH WEIGHT RANGE")) {
            // The low digit is at index 19, just after "match weight range ", and the high digit
            // is the last character: "match weight range 4-6" gives 4 to 6.
            if (!digitAt(line, 19, c.low) || !digitAt(line, line.size() - 1, c.high))
                result.error =
                    QStringLiteral("the rule \"%1\" has a weight that is not a digit").arg(line);
        } else if (upper.startsWith(u"MATCH WEIGHT")) {
            if (!digitAt(line, line.size() - 1, c.low))
                result.error =
                    QStringLiteral("the rule \"%1\" has a weight that is not a digit").arg(line);
            // A single weight makes a range of one.
            c.high = c.low;
        } else if (upper.startsWith(u"MATCH CATEGORY")) {
            c.category = inner(line, 15);
        } else if (upper.startsWith(u"MATCH QUESTION")) {
            c.question = inner(line, 15);
        } else if (upper.startsWith(u"MATCH ANSWER")) {
            c.answer = inner(line, 13);
        } else if (upper.startsWith(u"MATCH SCRIPTTAG")) {
            c.tag = inner(line, 16);
        } else if (upper.startsWith(u"USE")) {
            // mid(4) skips "use "; the count is ALL or a leading number clamped to the candidates,
            // so "use 5" with three candidates picks 3.
            const QString count = line.mid(4);
            std::vector<const QuestionSource*> candidates, rest;
            for (const auto* q : left)
                (isCandidate(*q, c, fileText) ? candidates : rest).push_back(q);
            qsizetype n =
                count.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0
                    ? candidates.size()
                    : qsizetype(std::clamp<long long>(leadingNumber(count), 0, candidates.size()));
            result.selected += int(n);
            // Candidates past the first n go back into the pool after the rest, so a later USE can
            // still take them.
            rest.insert(rest.end(), candidates.begin() + n, candidates.end());
            left = std::move(rest);
        }
        // The first weight that is not a digit ends counting and returns the total so far with the
        // error.
        if (!result.error.isEmpty()) return result;
    }
    return result;
}

} // namespace velmora::pack
