/*
 * Parses GIFT text into a BankReadResult, one BankQuestion per blank-line-separated block.
 * readGift strips a leading BOM and splits the source into blocks with comment lines dropped. It
 * peels off a $CATEGORY line, whose path then applies to every later question, and runs a
 * QuestionParser on what remains. The parser separates title, format tag, question text and the
 * single brace-delimited answer block, then decides between essay, true/false, numerical,
 * matching, multiple-choice and short-answer. Errors are thrown as SyntaxError carrying an offset
 * into the block text, which readGift maps back to a bank line.
 */
#include "pack/import/gift_reader.h"

#include "pack/import/html_text.h"

#include <QRegularExpression>
#include <array>
#include <cmath>
#include <optional>

namespace velmora::pack {
namespace {

// Characters a backslash turns into themselves; "\n" is handled separately as a line break.
constexpr char16_t kEscaped[] = u"~=#{}:\\";
// Stands in for the answer block in a missing-word question.
const QString kBlank = QStringLiteral("_____");

// Index of the first unescaped occurrence of needle at or after from, or -1.
qsizetype findUnescaped(const QString& s, const QString& needle, qsizetype from = 0) {
    for (qsizetype i = from; i < s.size(); ++i) {
        // The character after a backslash is skipped, so an escaped needle is never found. For s =
        // "a\{b{" and needle "{", the result is 4.
        if (s[i] == u'\\') {
            ++i;
            continue;
        }
        if (QStringView(s).mid(i).startsWith(needle)) return i;
    }
    return -1;
}

QString unescape(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A trailing backslash, or one before any other character, is copied literally along with
        // what follows.
        if (s[i] == u'\\' && i + 1 < s.size()) {
            const QChar next = s[i + 1];
            if (next == u'n') {
                out += QLatin1Char('\n');
                ++i;
                continue;
            }
            if (std::u16string_view(kEscaped).find(next.unicode()) != std::u16string_view::npos) {
                out += next;
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// A question of the bank as it is being read: its text and the bank line of each of its lines.
struct Block {
    QString text;
    // Offsets are ascending because blocks() appends lines in order.
    std::vector<std::pair<qsizetype, int>> lines; // offset in text, line in the bank
    int line() const { return lines.empty() ? 0 : lines.front().second; }
    // Returns the bank line of the last line starting at or before offset. With lines
    // {(0,5),(12,6)}, offset 15 gives 6.
    int lineAt(qsizetype offset) const {
        int line = this->line();
        for (const auto& [start, n] : lines)
            if (start <= offset) line = n;
        return line;
    }
};

class SyntaxError {
public:
    SyntaxError(qsizetype at, QString message) : at(at), message(std::move(message)) {}
    // An offset into Block::text, translated by Block::lineAt when the error is reported.
    qsizetype at;
    QString message;
};

ClientText convert(const QString& raw, TextFormat format) {
    return textOfFormat(unescape(raw), format);
}

// "%50%" at the start of body: the credit and the rest.
double takeWeight(QString& body, qsizetype at) {
    const QString trimmed = body.trimmed();
    // NaN signals "no credit written", so the caller applies the marker's default.
    if (!trimmed.startsWith(QLatin1Char('%'))) return std::nan("");
    const qsizetype end = trimmed.indexOf(QLatin1Char('%'), 1);
    bool ok = false;
    // With no closing %, percent stays 0 and ok stays false, so the throw below is taken.
    const double percent = end < 0 ? 0 : trimmed.mid(1, end - 1).trimmed().toDouble(&ok);
    if (!ok || !(percent >= -100 && percent <= 100)) // also refuses "nan"
        throw SyntaxError(at, QStringLiteral("the credit \"%1\" is not a percentage from -100 to "
                                             "100 between two %")
                                  .arg(trimmed.left(end < 0 ? 8 : end + 1)));
    // body loses the credit and its surrounding whitespace. For "%50% half", body becomes "half"
    // and the result is 0.5.
    body = trimmed.mid(end + 1);
    return percent / 100.0;
}

struct RawChoice {
    QChar marker; // '=' or '~'
    QString body; // text with its feedback, credit taken out
    QString feedback;
    double fraction = 0;
    qsizetype at = 0;
};

// choice+ of the answers: split at unescaped "=" and "~".
std::vector<RawChoice> splitChoices(const QString& answers, qsizetype base) {
    std::vector<RawChoice> out;
    qsizetype i = 0;
    while (i < answers.size() && answers[i].isSpace())
        ++i;
    // Anything other than = or ~ first is an error; an all-blank input yields an empty list.
    if (i < answers.size() && answers[i] != u'=' && answers[i] != u'~')
        throw SyntaxError(base + i, QStringLiteral("an answer must begin with = (right) or ~ "
                                                   "(wrong): \"%1\"")
                                        .arg(answers.mid(i, 30).trimmed()));
    while (i < answers.size()) {
        RawChoice c;
        c.marker = answers[i];
        c.at = base + i;
        qsizetype next = i + 1;
        // Escaped characters are stepped over, so "\=" stays inside the current choice.
        for (; next < answers.size(); ++next) {
            if (answers[next] == u'\\') {
                ++next;
                continue;
            }
            // "->" of a matching pair does not start a choice; "=" and "~" do.
            if (answers[next] == u'=' || answers[next] == u'~') break;
        }
        c.body = answers.mid(i + 1, next - i - 1);
        const double weight = takeWeight(c.body, c.at);
        // Without a credit, "=" is worth 1 and "~" is worth 0; "~%50%half" is worth 0.5.
        c.fraction = std::isnan(weight) ? (c.marker == u'=' ? 1.0 : 0.0) : weight;
        // The feedback keeps its escapes here; it is converted later through answerFeedback.
        if (const qsizetype hash = findUnescaped(c.body, QStringLiteral("#")); hash >= 0) {
            c.feedback = c.body.mid(hash + 1);
            c.body.truncate(hash);
        }
        out.push_back(std::move(c));
        i = next;
    }
    return out;
}

// Counts the digits right after the first dot. "3.140" gives 3, while "2." and "1e-3" give 0.
int decimalsOf(const QString& number) {
    const qsizetype dot = number.indexOf(QLatin1Char('.'));
    if (dot < 0) return 0;
    qsizetype end = dot + 1;
    while (end < number.size() && number[end].isDigit())
        ++end;
    return int(end - dot - 1);
}

double number(const QString& text, qsizetype at) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) throw SyntaxError(at, QStringLiteral("\"%1\" is not a number").arg(text.trimmed()));
    return v;
}

// number [":" tolerance] | number ".." number
BankAnswer numericalAnswer(const QString& body, qsizetype at) {
    const QString t = unescape(body).trimmed();
    BankAnswer a;
    // The range form is tried first. "1.5..2.25" gives low 1.5, high 2.25 and 2 decimals.
    if (const qsizetype dots = t.indexOf(QLatin1String("..")); dots >= 0) {
        a.low = number(t.left(dots), at);
        a.high = number(t.mid(dots + 2), at);
        if (a.low > a.high) throw SyntaxError(at, QStringLiteral("the range %1 is empty").arg(t));
        a.decimals = std::max(decimalsOf(t.left(dots)), decimalsOf(t.mid(dots + 2)));
        a.text = t;
        return a;
    }
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    const QString value = colon < 0 ? t : t.left(colon);
    const double v = number(value, at);
    // A negative tolerance is treated as positive. "3.14:0.005" gives low 3.135, high 3.145 and 3
    // decimals, with text "3.14".
    const double tolerance = colon < 0 ? 0 : std::abs(number(t.mid(colon + 1), at));
    a.low = v - tolerance;
    a.high = v + tolerance;
    a.decimals = std::max(decimalsOf(value), colon < 0 ? 0 : decimalsOf(t.mid(colon + 1)));
    a.text = value.trimmed();
    return a;
}

// Fills q_ from block_ in a single parse() call. format_ is set only once the question text is
// done, and it is then used for every answer text and feedback.
class QuestionParser {
public:
    QuestionParser(const Block& block, BankQuestion& q) : block_(block), q_(q) {}

    void parse() {
        QString s = block_.text;
        qsizetype base = 0;
        if (s.startsWith(QLatin1String("::"))) {
            const qsizetype end = findUnescaped(s, QStringLiteral("::"), 2);
            // Offset 0 points the error at the block's first line.
            if (end < 0) throw SyntaxError(0, QStringLiteral("the title has no closing ::"));
            q_.title = unescape(s.mid(2, end - 2)).simplified();
            base = end + 2;
        }
        // The format tag may only follow the title, or start the block when there is no title.
        const TextFormat format = takeFormat(s, base);
        const qsizetype open = findUnescaped(s, QStringLiteral("{"), base);
        // With no answer block at all, the whole text is a description.
        if (open < 0) {
            setText(s.mid(base), format);
            q_.kind = BankKind::Description;
            return;
        }
        const qsizetype close = findUnescaped(s, QStringLiteral("}"), open + 1);
        if (close < 0) throw SyntaxError(open, QStringLiteral("the { of the answers has no }"));
        // A nested "{" before the closing "}" is refused rather than read as part of the answers.
        if (const qsizetype inner = findUnescaped(s, QStringLiteral("{"), open + 1);
            inner >= 0 && inner < close)
            throw SyntaxError(inner, QStringLiteral("a { inside the answers (write \\{)"));
        const QString after = s.mid(close + 1);
        if (findUnescaped(after, QStringLiteral("{")) >= 0)
            throw SyntaxError(close + 1 + findUnescaped(after, QStringLiteral("{")),
                              QStringLiteral("a second answer block (a question has one)"));
        const QString before = s.mid(base, open - base);
        // Only non-blank text after the answers makes a missing-word question. "The sky is {=blue}
        // today." becomes "The sky is _____ today.".
        setText(after.trimmed().isEmpty() ? before : before + kBlank + after, format);
        format_ = format;
        // Passes the answer block's content together with its offset in the block, so answer
        // errors point to the right line.
        answers(s.mid(open + 1, close - open - 1), open + 1);
    }

private:
    const Block& block_;
    BankQuestion& q_;
    TextFormat format_ = TextFormat::Auto;

    // "[html]", "[moodle]", "[markdown]" or "[plain]" before the text.
    TextFormat takeFormat(const QString& s, qsizetype& base) {
        // Skips leading whitespace, then needs a "[" and some later "]".
        qsizetype open = base;
        while (open < s.size() && s[open].isSpace())
            ++open;
        const qsizetype close = s.indexOf(QLatin1Char(']'), open);
        if (open >= s.size() || s[open] != u'[' || close < 0) return TextFormat::Auto;
        const auto format = textFormatNamed(QStringView(s).mid(open + 1, close - open - 1));
        // An unknown name leaves base unchanged, so "[note]" stays part of the question text.
        if (!format) return TextFormat::Auto;
        base = close + 1;
        return *format;
    }

    // A GIFT bank holds no pictures: a picture of the text is named in a warning.
    void setText(const QString& raw, TextFormat format) {
        ClientText t = convert(raw, format);
        q_.text = t.text;
        // Pictures are reported by file name only, and only in the question's changes list.
        for (const QString& src : t.images)
            q_.changes << QStringLiteral("the picture %1 is not in the bank and is not shown")
                              .arg(pictureFileName(src));
    }

    QString answerText(const QString& raw) {
        ClientText t = convert(raw, format_);
        if (!t.images.isEmpty())
            q_.changes << QStringLiteral("the picture %1 of an answer is not shown")
                              .arg(t.images.join(QStringLiteral(", ")));
        // simplified() collapses line breaks and runs of blanks, so an answer is always a single
        // line.
        return t.text.simplified();
    }

    // answers := "" | true-false | "#" numerical | choice+, then "####" general feedback
    void answers(QString inside, qsizetype base) {
        // The general feedback is cut off first, so it never affects which kind of question is
        // chosen.
        if (const qsizetype general = findUnescaped(inside, QStringLiteral("####")); general >= 0) {
            q_.generalFeedback = answerFeedback(inside.mid(general + 4));
            inside.truncate(general);
        }
        const QString t = inside.trimmed();
        // The block offset of the first non-blank character; for blank content indexOf(inside)
        // gives 0.
        const qsizetype start = base + inside.indexOf(t.isEmpty() ? inside : t);
        if (t.isEmpty()) {
            q_.kind = BankKind::Essay;
        } else if (t.startsWith(QLatin1Char('#'))) {
            numerical(t.mid(1), start + 1);
        } else if (!trueFalse(t)) {
            choices(inside, base);
        }
    }

    // Unlike answerText, line breaks survive here and are only tidied.
    QString answerFeedback(const QString& raw) { return tidyLines(convert(raw, format_).text); }

    // "T" | "TRUE" | "F" | "FALSE", then the feedback on a wrong and on a right answer.
    bool trueFalse(const QString& t) {
        static const QRegularExpression re(QStringLiteral("^(T|TRUE|F|FALSE)\\s*(#.*)?$"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
        const auto m = re.match(t);
        if (!m.hasMatch()) return false;
        q_.kind = BankKind::TrueFalse;
        // A case-insensitive anchored match: "t", "True" and "FALSE" are all accepted. "FALSE x"
        // does not match and fails later as a choice list.
        const bool isTrue = m.captured(1).startsWith(QLatin1Char('T'), Qt::CaseInsensitive);
        QString wrongFeedback, rightFeedback;
        if (!m.captured(2).isEmpty()) {
            // The first feedback goes to a wrong answer and the second to a right one. "T#no#yes"
            // gives the True answer "yes" and the False answer "no".
            const QString rest = m.captured(2).mid(1);
            const qsizetype second = findUnescaped(rest, QStringLiteral("#"));
            wrongFeedback = answerFeedback(second < 0 ? rest : rest.left(second));
            if (second >= 0) rightFeedback = answerFeedback(rest.mid(second + 1));
        }
        q_.answers.push_back({QStringLiteral("True"), isTrue ? 1.0 : 0.0,
                              isTrue ? rightFeedback : wrongFeedback});
        q_.answers.push_back({QStringLiteral("False"), isTrue ? 0.0 : 1.0,
                              isTrue ? wrongFeedback : rightFeedback});
        return true;
    }

    void numerical(const QString& t, qsizetype base) {
        q_.kind = BankKind::Numerical;
        const QString trimmed = t.trimmed();
        // A bare value is a single answer worth full credit, with an optional "#" feedback.
        if (!trimmed.startsWith(QLatin1Char('=')) && !trimmed.startsWith(QLatin1Char('~'))) {
            RawChoice only{QLatin1Char('='), trimmed, {}, 1.0, base};
            if (const qsizetype hash = findUnescaped(only.body, QStringLiteral("#")); hash >= 0) {
                only.feedback = only.body.mid(hash + 1);
                only.body.truncate(hash);
            }
            addNumerical(only);
            return;
        }
        for (const RawChoice& c : splitChoices(t, base))
            addNumerical(c);
    }

    void addNumerical(const RawChoice& c) {
        BankAnswer a = numericalAnswer(c.body, c.at);
        a.fraction = c.fraction;
        a.feedback = answerFeedback(c.feedback);
        q_.answers.push_back(std::move(a));
    }

    void choices(const QString& inside, qsizetype base) {
        const auto raw = splitChoices(inside, base);
        bool matching = false, wrong = false, right = false;
        for (const auto& c : raw) {
            // One arrow in any choice makes the whole question a matching question.
            matching = matching || findUnescaped(c.body, QStringLiteral("->")) >= 0;
            wrong = wrong || c.marker == u'~';
            right = right || c.marker == u'=';
        }
        if (matching) return pairs(raw);
        // Any "~" makes it multiple choice; with only "=" it is short answer.
        q_.kind = wrong ? BankKind::MultipleChoice : BankKind::ShortAnswer;
        // single is false only when every choice is "~". For example, "{~%50%a ~%50%b}" lets both
        // halves be chosen.
        q_.single = right || !wrong;
        for (const auto& c : raw)
            q_.answers.push_back({answerText(c.body), c.fraction, answerFeedback(c.feedback)});
    }

    void pairs(const std::vector<RawChoice>& raw) {
        q_.kind = BankKind::Matching;
        for (const auto& c : raw) {
            const qsizetype arrow = findUnescaped(c.body, QStringLiteral("->"));
            // Every matching choice must be "=" and must contain an arrow. The text is split at
            // the first unescaped "->".
            if (c.marker != u'=' || arrow < 0)
                throw SyntaxError(c.at, QStringLiteral("every answer of a matching question is "
                                                       "\"=item -> match\""));
            q_.pairs.push_back({answerText(c.body.left(arrow)), answerText(c.body.mid(arrow + 2))});
        }
    }
};

// The bank's lines grouped into questions: blank lines separate them, comment lines drop out.
std::vector<Block> blocks(const QString& text) {
    std::vector<Block> out;
    Block current;
    // Comment lines are skipped without closing the block. The lines "a", "//x", "b" make one
    // block "a\nb" with lines {(0,1),(2,3)}.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        // Accepts CRLF line ends.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("//"))) continue;
        // A whitespace-only line ends the current block. Repeated blank lines add no empty blocks.
        if (trimmed.isEmpty()) {
            if (!current.lines.empty()) out.push_back(std::move(current));
            current = Block();
            continue;
        }
        if (!current.lines.empty()) current.text += QLatin1Char('\n');
        // Bank lines are 1-based, and each offset is where that line starts in text.
        current.lines.emplace_back(current.text.size(), n + 1);
        current.text += line;
    }
    if (!current.lines.empty()) out.push_back(std::move(current));
    return out;
}

// "$CATEGORY: path" on the block's first line: the path, and the block without that line.
std::optional<QString> takeCategory(Block& block) {
    static const QRegularExpression re(QStringLiteral("^\\s*\\$CATEGORY:\\s*(.*)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    // Only the first line of a block can carry a category.
    const qsizetype eol = block.text.indexOf(QLatin1Char('\n'));
    const auto m = re.match(block.text.left(eol < 0 ? block.text.size() : eol));
    if (!m.hasMatch()) return std::nullopt;
    const qsizetype cut = eol < 0 ? block.text.size() : eol + 1;
    block.text = block.text.mid(cut);
    // lines is non-empty here, because blocks() only emits blocks that have lines.
    block.lines.erase(block.lines.begin());
    // Offsets shift down by the removed length so that lineAt keeps working.
    for (auto& line : block.lines)
        line.first -= cut;
    return m.captured(1).trimmed();
}

} // namespace

BankReadResult readGift(const QString& text, const QString& fileName) {
    BankReadResult result;
    QString category;
    QString source = text;
    // A leading BOM would otherwise end up in the first question's text or title.
    if (source.startsWith(QChar(0xFEFF))) source.remove(0, 1);
    for (Block& block : blocks(source)) {
        // The category remains in force for every following question until the next $CATEGORY
        // line.
        if (auto c = takeCategory(block)) category = *c;
        // A block that held only a category line makes no question.
        if (block.text.trimmed().isEmpty()) continue;
        BankQuestion q;
        q.line = block.line();
        q.category = category;
        try {
            QuestionParser(block, q).parse();
        } catch (const SyntaxError& e) {
            const QString name = q.title.isEmpty() ? QString() : QStringLiteral("\"%1\": ").arg(q.title);
            // The question number is its 1-based position, since q is not yet pushed. A title
            // parsed before the error prefixes the message.
            result.errors.push_back({fileName, block.lineAt(e.at),
                                     int(result.bank.questions.size()) + 1, {}, name + e.message});
        }
        // The question is kept even after an error, filled as far as parsing got.
        result.bank.questions.push_back(std::move(q));
    }
    return result;
}

} // namespace velmora::pack
