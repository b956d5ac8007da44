/*
 * Turns bank answers into the client's key lines. shortAnswerKeyLine picks a key rule for one
 * accepted text, using a rule character or a wildcard pattern. numericalKeyLines lists every value
 * of a numeric range at the answer's precision, as alternatives joined by "*".
 */
#include "pack/import/typed_keys.h"

#include <cmath>

namespace velmora::pack {
namespace {

// These characters pick a key rule when they begin a line, so a plain text that starts with one
// must be guarded.
constexpr char16_t kRuleCharacters[] = u"!@$&*^";

bool picksRule(const QString& text) {
    return !text.isEmpty() &&
           std::u16string_view(kRuleCharacters).find(text[0].unicode()) != std::u16string_view::npos;
}

// The wildcard pattern of text whose "*" is any run: the pattern's own special characters
// stand for themselves, and without case a letter matches either case.
QString wildcardPattern(const QString& text, bool caseSensitive) {
    QString out;
    for (QChar c : text) {
        // Each of these three is written as a one-character class so that it matches itself; "?"
        // becomes "[?]".
        if (c == u'?' || c == u'#' || c == u'[')
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else if (!caseSensitive && c.toLower() != c.toUpper())
            out += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            out += c;
    }
    // Every pattern line begins with "^".
    return QLatin1Char('^') + out;
}

} // namespace

QString shortAnswerKeyLine(const QString& text, bool caseSensitive) {
    // Without case, a single "*" at the start or at the end, or one at each end, maps to a simpler
    // rule: "*cat" gives "&cat", "cat*" gives "$cat" and "*cat*" gives "@cat". Any other use of
    // "*", and any use with case, becomes a "^" pattern.
    if (text.contains(QLatin1Char('*'))) {
        const QString inner = text.mid(1).chopped(text.size() > 1 ? 1 : 0);
        const qsizetype stars = text.count(QLatin1Char('*'));
        if (!caseSensitive && stars == 1 && text.size() > 1) {
            if (text.startsWith(QLatin1Char('*'))) return QLatin1Char('&') + text.mid(1);
            if (text.endsWith(QLatin1Char('*'))) return QLatin1Char('$') + text.chopped(1);
        }
        if (!caseSensitive && stars == 2 && text.size() > 2 && text.startsWith(QLatin1Char('*')) &&
            text.endsWith(QLatin1Char('*')))
            return QLatin1Char('@') + inner;
        return wildcardPattern(text, caseSensitive);
    }
    // Without wildcards, "Cat" with case gives "!Cat". Without case, a text such as "!x", or
    // "#hidden" in any case, gets a leading "*" so its first character is not read as a rule.
    if (caseSensitive) return QLatin1Char('!') + text;
    if (picksRule(text) || text.compare(QLatin1String("#HIDDEN"), Qt::CaseInsensitive) == 0)
        return QLatin1Char('*') + text;
    return text;
}

std::optional<QStringList> numericalKeyLines(const BankAnswer& answer, int maxValues) {
    // Values are counted in steps. With decimals 1 the step is 0.1, so low 41.5 and high 42.5 give
    // steps 415 to 425; the 1e-9 absorbs rounding in the divisions so the ends are not lost.
    const double step = std::pow(10.0, -answer.decimals);
    const double first = std::ceil(answer.low / step - 1e-9);
    const double last = std::floor(answer.high / step + 1e-9);
    // An empty range, an endless range or one larger than maxValues gives nothing.
    if (!std::isfinite(first) || !std::isfinite(last) || last < first ||
        last - first + 1 > maxValues)
        return std::nullopt;
    QStringList values;
    // Counted, not stepped: a step below the number's precision would never reach the end.
    for (qint64 n = 0, count = qint64(last - first) + 1; n < count; ++n) {
        QString v = QString::number((first + double(n)) * step, 'f', answer.decimals);
        // A value that rounds to zero would print as "-0.0", so its sign is dropped.
        if (v.startsWith(QLatin1Char('-')) && v.toDouble() == 0) v.remove(0, 1);
        values << v;
        // "42.50" is also accepted as "42.5", "42.0" as "42".
        if (answer.decimals > 0) {
            QString shorter = v;
            while (shorter.endsWith(QLatin1Char('0')))
                shorter.chop(1);
            if (shorter.endsWith(QLatin1Char('.'))) shorter.chop(1);
            if (shorter != v) values << shorter;
        }
    }
    if (values.isEmpty()) return std::nullopt;
    // A single value is written as a plain line, without "*".
    if (values.size() == 1) return QStringList{values[0]};
    // Lines of at most ten alternatives keep the key readable.
    QStringList lines;
    // The range 41.5..42.5 gives 11 values plus "42" for "42.0", 12 in all. That makes two lines:
    // the first with ten alternatives, the second with two.
    for (qsizetype i = 0; i < values.size(); i += 10)
        lines << QLatin1Char('*') + values.mid(i, 10).join(QLatin1Char('*'));
    return lines;
}

} // namespace velmora::pack
