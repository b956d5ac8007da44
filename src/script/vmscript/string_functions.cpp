// Table F, the "$string." functions. Each gets everything between its spelling and the last ")"
// of the text; unless said otherwise the argument list is split at commas and every part is
// trimmed of spaces and expanded.
#include "data/scramble.h"
#include "data/text_helpers.h"
#include "platform/codepage.h"
#include "script/vmscript/expansion_tables.h"
#include "script/vmscript/text_encoders.h"
#include "script/vmscript/text_expander.h"

#include <QStringList>

namespace velmora::script::vms {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The argument parts, trimmed and expanded; nullopt when fewer than count are given.
std::optional<QStringList> parts(TextExpander& expander, const QString& argument, int count) {
    // count is a minimum: extra parts are kept, and the caller uses only the ones it needs.
    QStringList split = argument.split(u',');
    if (split.size() < count) return std::nullopt;
    // Parts are trimmed of spaces only and expanded after the split, so commas that come from an
    // expansion do not split the list.
    for (QString& part : split) part = expander.expand(trimSpaces(part));
    return split;
}

// A part read as a number and rounded.
std::optional<int> count(const QString& part) {
    const auto value = wholeNumber(part);
    return value ? roundedInt(*value) : std::nullopt;
}

QString append(TextExpander& expander, const QString& argument) {
    QString joined;
    // The split is at " & " with its spaces. A part wrapped in double quotes keeps its inner text
    // literally, and any other part is expanded: "Hi " & $name joins the literal with the name's
    // value.
    for (const QString& raw : argument.split(QLatin1String(" & "))) {
        const QString part = trimSpaces(raw);
        const bool quoted = part.size() >= 2 && part.startsWith(u'"') && part.endsWith(u'"');
        joined += quoted ? part.mid(1, part.size() - 2) : expander.expand(part);
    }
    // Sets the shared state's stopScan flag; no other function in this table does.
    expander.state().stopScan = true;
    return joined;
}

QString trim(TextExpander& expander, const QString& argument) {
    // Only spaces are removed from the expanded text, not tabs or line ends.
    return trimSpaces(expander.expand(argument));
}

QString ltrim(TextExpander& expander, const QString& argument) {
    return trimLeadingSpaces(expander.expand(argument));
}

QString rtrim(TextExpander& expander, const QString& argument) {
    return trimTrailingSpaces(expander.expand(argument));
}

QString replace(TextExpander& expander, const QString& argument) {
    const auto p = parts(expander, argument, 3);
    // Fewer than three parts give empty text; replaceMarked turns the "[br]" and "[empty]" marks
    // into line ends and nothing.
    return p ? replaceMarked(p->at(0), p->at(1), p->at(2)) : QString();
}

QString locate(TextExpander& expander, const QString& argument) {
    const auto p = parts(expander, argument, 2);
    if (!p) return {};
    // The result is 1-based, and 0 means not found: "abcabc" and "c" give 3. Empty text gives "0"
    // before any search.
    if (p->at(0).isEmpty()) return QStringLiteral("0");
    return QString::number(p->at(0).indexOf(p->at(1)) + 1);
}

QString substring(TextExpander& expander, const QString& argument) {
    const auto p = parts(expander, argument, 3);
    if (!p) return {};
    const auto start = count(p->at(1)), length = count(p->at(2));
    // Start is 1-based and the length is clipped at the end of the text, so "hello", 2, 3 gives
    // "ell". A start below 1, a negative length or a non-numeric part gives empty text.
    if (!start || !length || *start < 1 || *length < 0) return {};
    return p->at(0).mid(*start - 1, *length);
}

template <bool FromLeft> QString side(TextExpander& expander, const QString& argument) {
    const auto p = parts(expander, argument, 2);
    if (!p) return {};
    const auto n = count(p->at(1));
    if (!n || *n < 0) return {};
    const QString& text = p->at(0);
    // A count longer than the text returns the whole text; otherwise "hello" with 2 gives "he"
    // from the left and "lo" from the right.
    if (text.size() < *n) return text;
    return FromLeft ? text.left(*n) : text.right(*n);
}

QString toxml(TextExpander& expander, const QString& argument) {
    const auto p = parts(expander, argument, 2);
    // The first part is the element's text, the second its tag.
    return p ? xmlElement(p->at(0), p->at(1)) : QString();
}

QString tohtml(TextExpander& expander, const QString& argument) {
    // The argument is not split, so commas stay; only CR LF pairs become "<br>".
    return expander.expand(argument).replace(kCrLf, QLatin1String("<br>"));
}

QString toupper(TextExpander& expander, const QString& argument) {
    return expander.expand(argument).toUpper();
}

QString tolower(TextExpander& expander, const QString& argument) {
    return expander.expand(argument).toLower();
}

QString length(TextExpander& expander, const QString& argument) {
    // The count is in UTF-16 code units of the expanded text.
    return QString::number(expander.expand(argument).size());
}

QString charcode(TextExpander& expander, const QString& argument) {
    const QString text = expander.expand(argument);
    // Only the first character counts, and its code comes from the ANSI code page.
    return text.isEmpty() ? QString() : QString::number(ansiCodeOf(text.front()));
}

QString fromcharcode(TextExpander& expander, const QString& argument) {
    const auto p = parts(expander, argument, 1);
    const auto code = p ? count(p->at(0)) : std::nullopt;
    // Codes outside 0 to 255, or a part that is not a number, give empty text.
    if (!code || *code < 0 || *code > 255) return {};
    return QString(QChar(ansiToUnicode(std::uint8_t(*code))));
}

QString encrypt(TextExpander& expander, const QString& argument) {
    const auto p = parts(expander, argument, 2);
    if (!p) return {};
    // The first part is the text and the second the key; a failed scramble gives empty text.
    return data::scrambleKeyedText(p->at(0), p->at(1)).value_or(QString());
}

QString decrypt(TextExpander& expander, const QString& argument) {
    const auto p = parts(expander, argument, 2);
    if (!p) return {};
    return data::unscrambleKeyedText(p->at(0), p->at(1));
}

QString urlencode(TextExpander& expander, const QString& argument) {
    return UrlEncode(expander.expand(argument));
}

constexpr StringEntry kStringFunctions[] = {
    {u"$string.append(", append},
    {u"$string.trim(", trim},
    {u"$string.ltrim(", ltrim},
    {u"$string.rtrim(", rtrim},
    {u"$string.replace(", replace},
    {u"$string.locate(", locate},
    {u"$string.substring(", substring},
    {u"$string.left(", side<true>},
    {u"$string.right(", side<false>},
    {u"$string.toxml(", toxml},
    {u"$string.tohtml(", tohtml},
    {u"$string.toupper(", toupper},
    {u"$string.tolower(", tolower},
    {u"$string.length(", length},
    {u"$string.charcode(", charcode},
    {u"$string.fromcharcode(", fromcharcode},
    {u"$string.encrypt(", encrypt},
    {u"$string.decrypt(", decrypt},
    {u"$string.urlencode(", urlencode},
};

} // namespace

// Every spelling ends with "(", so the argument text starts right after it.
std::span<const StringEntry> stringFunctions() {
    return kStringFunctions;
}

} // namespace velmora::script::vms
