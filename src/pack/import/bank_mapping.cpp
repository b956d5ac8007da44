/*
 * Maps one BankQuestion to a QuestionSource of the client. A temporary Mapper is built per
 * question, and run looks up the kind's member function in kKinds. That function sets the kind
 * code, choices and correct flags, or it warns and returns false so the question is left out.
 * common then fills origin, ID, category, text, shuffling and weight. finish builds the
 * explanation from the general and per-answer feedback, and the script from a qinfo tag line, the
 * OnDisplay statements and further procedures. The kind functions fill feedback_, display_ and
 * scriptCode_, which finish reads, so that order must stay.
 */
#include "pack/import/bank_mapping.h"

#include "pack/import/matching_script.h"
#include "pack/import/typed_keys.h"
#include "pack/qinfo_tags.h"
#include "pack/source_fields.h"
#include "pack/source_reader.h"

#include <QRegularExpression>
#include <array>
#include <cmath>
#include <set>

namespace velmora::pack {
namespace {

// Credits of 0.999 or more count as full, so a stored 0.9999 still makes an answer fully right.
constexpr double kFull = 0.999; // a credit this high is full credit
// Passed to numericalKeyLines; a range it cannot list falls back to its middle value.
constexpr int kMaxNumericalValues = 60;
const QString kNoText = QStringLiteral("(no text)");

// Four significant digits: 0.3333333 gives "33.33%", 0.5 gives "50%".
QString percent(double fraction) {
    return QString::number(fraction * 100, 'g', 4) + QLatin1Char('%');
}

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString quotedList(const QStringList& texts) {
    QStringList out;
    for (const QString& t : texts)
        out << quoted(t);
    return out.join(QStringLiteral(", "));
}

// Returns 0 for a member that questionFields does not list.
int fieldCapacity(QString QuestionSource::*member) {
    for (const auto& f : questionFields())
        if (f.member == member) return textCapacity(f.width);
    return 0;
}

class Mapper {
public:
    Mapper(const BankQuestion& q, int number, const QString& file, Findings& warnings)
        : q_(q), number_(number), file_(file), warnings_(warnings) {}

    std::optional<QuestionSource> run();

private:
    // q_, file_ and warnings_ are references, so a Mapper must not outlive its arguments;
    // mapBankQuestion only uses it as a temporary.
    const BankQuestion& q_;
    int number_;
    const QString& file_;
    Findings& warnings_;
    QuestionSource out_;
    QStringList feedback_;  // lines of per-answer feedback for the explanation
    QStringList display_;   // statements of the question's OnDisplay
    QString scriptCode_;    // further procedures of the question's script

    void warn(const QString& message) {
        warnings_.push_back(bankFinding(file_, q_, number_, message));
    }
    // Returns false so a kind function can end with "return leaveOut(...)", which run takes as
    // dropping the question.
    bool leaveOut(const QString& why) {
        warn(why + QStringLiteral(": left out"));
        return false;
    }

    void common();
    void finish();
    bool choices();
    bool trueFalse();
    bool shortAnswer();
    bool numerical();
    bool matching();
    bool essay() { return leaveOut(QStringLiteral("an essay is graded by hand; the client has no such question")); }
    bool description() { return leaveOut(QStringLiteral("a description has no answer; the client has no such item")); }
    bool unsupported() {
        return leaveOut(QStringLiteral("the kind \"%1\" has no counterpart in the client").arg(q_.kindName));
    }
    void answerFeedback(const QString& label, const QString& feedback) {
        if (!feedback.isEmpty()) feedback_ << label + QStringLiteral(": ") + feedback;
    }
    void partialTyped();

    struct KindMapping {
        BankKind kind;
        bool (Mapper::*map)();
    };
    // run scans this table in order; a kind missing from it yields no question and no warning.
    static constexpr std::array<KindMapping, 8> kKinds{{
        {BankKind::MultipleChoice, &Mapper::choices},
        {BankKind::TrueFalse, &Mapper::trueFalse},
        {BankKind::ShortAnswer, &Mapper::shortAnswer},
        {BankKind::Numerical, &Mapper::numerical},
        {BankKind::Matching, &Mapper::matching},
        {BankKind::Essay, &Mapper::essay},
        {BankKind::Description, &Mapper::description},
        {BankKind::Unsupported, &Mapper::unsupported},
    }};
};

std::optional<QuestionSource> Mapper::run() {
    for (const auto& k : kKinds) {
        if (k.kind != q_.kind) continue;
        // The kind function runs before common, because common reads out_.kind to set
        // shuffleChoices.
        if (!(this->*k.map)()) return std::nullopt;
        common();
        finish();
        return std::move(out_);
    }
    return std::nullopt;
}

void Mapper::common() {
    out_.origin.file = file_;
    out_.origin.line = q_.line;
    out_.origin.record = number_;
    // The ID is the bank position: the third question gets "3".
    out_.id = QString::number(number_);
    out_.category = categoryName(q_.category);
    const int categoryCapacity = fieldCapacity(&QuestionSource::category);
    if (out_.category.size() > categoryCapacity) {
        warn(QStringLiteral("its category is cut to %1 characters").arg(categoryCapacity));
        out_.category.truncate(categoryCapacity);
    }
    out_.text = toPackageLines(q_.text);
    // Only multiple choice (kind "1") can shuffle; true/false and typed questions always get "0".
    out_.shuffleChoices = QLatin1String(q_.shuffle && out_.kind == u"1" ? "1" : "0");
    // The grade is rounded and clamped to 0..9, with a warning whenever that changes it: 2.5 gives
    // 3, 12 gives 9, 1 stays 1 silently.
    const long weight = std::clamp(std::lround(q_.grade), 0L, 9L);
    if (std::abs(double(weight) - q_.grade) > 1e-6)
        warn(QStringLiteral("its grade %1 becomes the weight %2 (0 to 9)")
                 .arg(QString::number(q_.grade, 'g', 6))
                 .arg(weight));
    out_.weight = QString::number(weight);
    for (const QString& image : q_.images)
        display_ << QStringLiteral("InlineImage \"%1\"").arg(image);
    // The reader's changes are reported only for mapped questions, since common is not reached for
    // a question left out.
    for (const QString& change : q_.changes)
        warn(change);
}

void Mapper::finish() {
    QStringList parts;
    if (!q_.generalFeedback.isEmpty()) parts << q_.generalFeedback;
    if (!feedback_.isEmpty()) parts << feedback_.join(QLatin1Char('\n'));
    QString explanation = parts.join(QStringLiteral("\n\n"));
    const int capacity = fieldCapacity(&QuestionSource::explanation);
    // The text is cut to capacity - 4 characters and " ..." is added, so it exactly fills the
    // field: a capacity of 500 keeps 496 characters.
    if (explanation.size() > capacity) {
        warn(QStringLiteral("its feedback (%1 characters) is cut to the %2 the explanation holds")
                 .arg(explanation.size())
                 .arg(capacity - 4));
        explanation = explanation.left(capacity - 4) + QStringLiteral(" ...");
    }
    out_.explanation = toPackageLines(explanation);
    QString code;
    // The display statements are indented one per line inside an OnDisplay procedure; scriptCode_
    // follows it.
    if (!display_.isEmpty())
        code = QStringLiteral("Sub OnDisplay()\n    ") + display_.join(QStringLiteral("\n    ")) +
               QStringLiteral("\nEnd Sub\n");
    code += scriptCode_;
    QinfoTags tags;
    // Angle brackets become parentheses and whitespace is collapsed, so "a <b>  c" gives "a (b)
    // c"; an empty value, or one validTagText rejects, adds no tag.
    auto tag = [&](const char* name, QString value) {
        value.replace(QLatin1Char('<'), QLatin1Char('(')).replace(QLatin1Char('>'), QLatin1Char(')'));
        value = value.simplified();
        if (!value.isEmpty() && validTagText(value, false)) tags.emplace_back(QLatin1String(name), value);
    };
    tag("title", q_.title);
    tag("keywords", q_.keywords.join(QStringLiteral(", ")));
    out_.script = (tags.empty() ? QString() : qinfoLine(tags)) + toPackageLines(code);
}

bool Mapper::choices() {
    out_.kind = QStringLiteral("1");
    const auto& answers = q_.answers;
    // best starts at 0, so a question whose credits are all zero or negative is left out.
    double best = 0;
    for (const auto& a : answers)
        best = std::max(best, a.fraction);
    if (best <= 0) return leaveOut(QStringLiteral("no answer earns credit"));
    // With one expected answer only the best credit counts as right (0.8, 0.5, 0 makes just the
    // 0.8 answer right); with several, any positive credit does (0.5, 0.5, -0.5 makes two right).
    const double rightFrom = q_.single ? std::min(best, kFull) : 1e-9;
    if (q_.single && best < kFull)
        warn(QStringLiteral("no answer earns full credit: the best ones (%1) are taken as right")
                 .arg(percent(best)));
    std::vector<int> right, wrong;
    for (int i = 0; i < int(answers.size()); ++i)
        (answers[i].fraction >= rightFrom ? right : wrong).push_back(i);
    // Right answers are never dropped to fit the choices, so more than eight leaves out the whole
    // question.
    if (right.size() > 8)
        return leaveOut(QStringLiteral("it has %1 right answers; the client shows at most 8 "
                                       "choices")
                            .arg(right.size()));
    // kept is an ordered set of indices, so the choices keep bank order; wrong answers fill the
    // remaining places in bank order, so 3 right and 7 wrong keep the first 5 wrong ones.
    std::set<int> kept(right.begin(), right.end());
    QStringList dropped;
    for (int i : wrong) {
        if (kept.size() < 8)
            kept.insert(i);
        else
            dropped << answers[i].text;
    }
    if (!dropped.isEmpty())
        warn(QStringLiteral("the wrong answers %1 are left out: the client shows at most 8 "
                            "choices")
                 .arg(quotedList(dropped)));
    int k = 0;
    for (int i : kept) {
        const auto& a = answers[i];
        QString text = a.text;
        // An empty choice reads "(no text)", so the choice still has visible text.
        if (text.isEmpty()) {
            text = kNoText;
            warn(QStringLiteral("choice %1 has no text: it reads \"%2\"").arg(choiceLetter(k), kNoText));
        }
        out_.choices[k] = toPackageLines(text);
        const bool isRight = a.fraction >= rightFrom;
        out_.correctFlags[k] = QLatin1String(isRight ? "1" : "0");
        // With one expected answer, partial credit below rightFrom is lost, and a warning says so.
        if (q_.single && !isRight && a.fraction > 0)
            warn(QStringLiteral("the %1 credit of %2 is not kept: it counts as wrong")
                     .arg(percent(a.fraction), quoted(a.text)));
        answerFeedback(QStringLiteral("(%1)").arg(choiceLetter(k)), a.feedback);
        ++k;
    }
    std::set<long> credits;
    // Credits are compared in thousandths, so 0.3333 and 0.33333 both give 333 and count as equal.
    for (int i : right)
        credits.insert(std::lround(answers[i].fraction * 1000));
    if (q_.single && right.size() > 1)
        warn(QStringLiteral("any one of its %1 right answers earns full credit in the bank; the "
                            "client asks for all of them")
                 .arg(right.size()));
    // Partial credit "3" is set only when several answers are expected and more than one is right.
    if (!q_.single && right.size() > 1) {
        out_.partialCredit = QStringLiteral("3");
        if (credits.size() > 1)
            warn(QStringLiteral("the different credits of its right answers become one: all of "
                                "them are needed, a part earns half the points"));
    }
    return true;
}

bool Mapper::trueFalse() {
    out_.kind = QStringLiteral("2");
    out_.choices[0] = QStringLiteral("True");
    out_.choices[1] = QStringLiteral("False");
    int right = -1;
    for (const auto& a : q_.answers) {
        // Only an answer reading "false", in any case, is the False choice; any other text counts
        // as True, and the last fully credited answer decides which is right.
        const int letter = a.text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ? 1 : 0;
        if (a.fraction >= kFull) right = letter;
        answerFeedback(QStringLiteral("(%1)").arg(choiceLetter(letter)), a.feedback);
    }
    if (right < 0) return leaveOut(QStringLiteral("neither true nor false earns full credit"));
    // Only the right choice's flag is set; the other keeps its default.
    out_.correctFlags[right] = QStringLiteral("1");
    return true;
}

// Answers between no and full credit: the client judges a typed answer right or wrong.
void Mapper::partialTyped() {
    // Answers with no credit, or with a penalty, are skipped silently; only those between 0 and
    // kFull get a warning.
    for (const auto& a : q_.answers)
        if (a.fraction > 0 && a.fraction < kFull)
            warn(QStringLiteral("the answer %1 (%2) is not accepted: a typed answer is right or "
                                "wrong")
                     .arg(quoted(a.text), percent(a.fraction)));
}

bool Mapper::shortAnswer() {
    out_.kind = QStringLiteral("3");
    QStringList key;
    for (const auto& a : q_.answers) {
        answerFeedback(quoted(a.text), a.feedback);
        // Feedback is kept for every answer, but only non-empty fully right answers become key
        // lines.
        if (a.fraction >= kFull && !a.text.isEmpty())
            key << shortAnswerKeyLine(a.text, q_.caseSensitive);
    }
    partialTyped();
    if (key.isEmpty()) return leaveOut(QStringLiteral("no answer earns full credit"));
    out_.choices[0] = toPackageLines(key.join(QLatin1Char('\n')));
    return true;
}

bool Mapper::numerical() {
    out_.kind = QStringLiteral("3");
    QStringList key;
    for (const auto& a : q_.answers) {
        const bool any = a.text == u"*"; // any other number
        answerFeedback(any ? QStringLiteral("Any other answer") : quoted(a.text), a.feedback);
        if (a.fraction < kFull) continue;
        if (any) {
            warn(QStringLiteral("its answer \"*\" (any number) is not kept: only the listed numbers are right"));
            continue;
        }
        if (auto lines = numericalKeyLines(a, kMaxNumericalValues)) {
            key << *lines;
            continue;
        }
        // The fallback is the midpoint written with the range's decimals: low 1.5, high 2.5,
        // decimals 1 gives "2.0".
        const QString middle = QString::number((a.low + a.high) / 2, 'f', a.decimals);
        warn(QStringLiteral("the range %1 to %2 holds too many numbers to list: only %3 is "
                            "accepted")
                 .arg(QString::number(a.low, 'g', 12), QString::number(a.high, 'g', 12), middle));
        key << middle;
    }
    partialTyped();
    if (key.isEmpty()) return leaveOut(QStringLiteral("no answer earns full credit"));
    // These lines are joined by CRLF and not passed through toPackageLines, unlike the short
    // answer key.
    out_.choices[0] = key.join(QStringLiteral("\r\n"));
    return true;
}

bool Mapper::matching() {
    out_.kind = QStringLiteral("3");
    QStringList items, matches, extras;
    for (const auto& p : q_.pairs) {
        // A pair with no item is a distractor; it is reported below but not offered.
        if (p.left.isEmpty()) {
            extras << p.right;
        } else {
            items << p.left;
            matches << p.right;
        }
    }
    if (items.isEmpty()) return leaveOut(QStringLiteral("it has no item to match"));
    if (items.size() > kMatchingLists)
        return leaveOut(QStringLiteral("it has %1 items; the client matches at most %2 (one "
                                       "drop-down list each)")
                            .arg(items.size())
                            .arg(kMatchingLists));
    // Matches are joined by commas in the key, so an empty match or one holding a comma would
    // break the lists.
    for (const QString& m : matches)
        if (m.contains(QLatin1Char(',')) || m.isEmpty())
            return leaveOut(QStringLiteral("the match %1 is empty or holds a comma, which the "
                                           "drop-down lists cannot show")
                                .arg(quoted(m)));
    const QString key = matches.join(QLatin1Char(','));
    // If shortAnswerKeyLine changes the joined key, its first match would be read as a key rule,
    // so the question is left out.
    if (shortAnswerKeyLine(key, false) != key)
        return leaveOut(QStringLiteral("its first match begins with a character that picks a "
                                       "key rule"));
    if (!extras.isEmpty())
        warn(QStringLiteral("the extra matches %1 are not offered: the lists hold the right "
                            "matches only")
                 .arg(quotedList(extras)));
    // The key holds the matches in item order; the items are shown by an OnDisplay statement, and
    // matchingProcedures adds the code for that many lists.
    out_.choices[0] = key;
    display_ << showOptionStatement(items);
    scriptCode_ = matchingProcedures(int(items.size()));
    return true;
}

} // namespace

Finding bankFinding(const QString& file, const BankQuestion& q, int number,
                    const QString& message) {
    // The title, when present, leads the message in quotes; the number is both the record and the
    // ID.
    const QString name = q.title.isEmpty() ? QString() : QStringLiteral("\"%1\": ").arg(q.title);
    return {file, q.line, number, QString::number(number), name + message};
}

QString categoryName(const QString& path) {
    // " $course$/top/Maths/A//B " gives the parts "$course$", "top", "Maths", "A\x1FB"; the
    // leading two are removed and the last part becomes "A/B". Only leading "$" or "top" parts are
    // removed, and an empty path gives an empty name.
    QString p = path.trimmed();
    p.replace(QStringLiteral("//"), QString(QChar(0x1F))); // "//" is a "/" inside a name
    QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    while (!parts.isEmpty() && (parts[0].startsWith(QLatin1Char('$')) || parts[0] == u"top"))
        parts.removeFirst();
    QString name = parts.isEmpty() ? QString() : parts.back().trimmed();
    name.replace(QChar(0x1F), QLatin1Char('/'));
    return name;
}

std::optional<QuestionSource> mapBankQuestion(const BankQuestion& q, int number,
                                              const QString& file, Findings& warnings) {
    return Mapper(q, number, file, warnings).run();
}

} // namespace velmora::pack
