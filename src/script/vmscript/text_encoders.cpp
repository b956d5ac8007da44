/*
 * Holds the text helpers the expansion tables share. They swap declared variable names for slot
 * references and message-box constant names for numbers. They also do marked replacement, wrap
 * text in an XML element, URL-encode through the ANSI code page, read and round numbers, and trim
 * spaces. TranslateVariableNames builds an index of the declared names by first character for each
 * call. It scans the text once and replaces, at each place, the first name in trial order that
 * matches there.
 */
#include "script/vmscript/text_encoders.h"

#include "data/text_helpers.h"
#include "platform/codepage.h"

#include <QHash>
#include <cmath>
#include <vector>

namespace velmora::script::vms {

namespace {

struct MessageConstant {
    const char* name;
    const char* number;
};

// The style and button codes of the standard message box; the longer button name comes before
// its prefix.
constexpr MessageConstant kMessageConstants[] = {
    {"_vms.MsgStyle.Question", "32"},        {"_vms.MsgStyle.Exclamation", "48"},
    {"_vms.MsgStyle.Information", "64"},     {"_vms.MsgStyle.Critical", "16"},
    {"_vms.MsgButtons.OkOnly", "0"},         {"_vms.MsgButtons.OkCancel", "1"},
    {"_vms.MsgButtons.RetryCancel", "5"},    {"_vms.MsgButtons.YesNoCancel", "3"},
    {"_vms.MsgButtons.YesNo", "4"},
};

struct DeclaredName {
    QString name; // trimmed
    QString reference;
};

// The declared names by first character, each list in trial order (index, text before numeric).
QHash<QChar, std::vector<DeclaredName>> namesByFirstCharacter(const ExpansionState& state) {
    QHash<QChar, std::vector<DeclaredName>> byFirst;
    const int n = state.declaredCount();
    const auto add = [&](const std::vector<QString>& table, int i, const char* kind) {
        // Names are trimmed; an empty name, or an index past the end of its table, adds nothing.
        const QString name = size_t(i) < table.size() ? trimSpaces(table[size_t(i)]) : QString();
        if (name.isEmpty()) return;
        // The reference is the kind, then i + kFirstNamedSlot, then "%".
        const QString reference = QLatin1String(kind) + QString::number(i + kFirstNamedSlot) + u'%';
        byFirst[name.front()].push_back({name, reference});
    };
    for (int i = 0; i < n; ++i) {
        // The text name of an index goes in before its numeric name, and lower indices come first.
        // An earlier name wins over a later, longer one that starts the same way, so "ab" at index
        // 0 beats "abc" at index 1.
        add(state.textVarNames, i, "%S");
        add(state.numericVarNames, i, "%V");
    }
    return byFirst;
}

} // namespace

QString TranslateVariableNames(const QString& text, const ExpansionState& state) {
    // With no declared names the text comes back unchanged and no index is built.
    if (state.declaredCount() == 0) return text;
    const auto byFirst = namesByFirstCharacter(state);
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const auto bucket = byFirst.constFind(text[at]);
        const DeclaredName* match = nullptr;
        if (bucket != byFirst.cend())
            for (const DeclaredName& entry : *bucket)
                if (QStringView(text).mid(at).startsWith(entry.name)) {
                    match = &entry;
                    break;
                }
        if (!match) {
            out += text[at++];
            continue;
        }
        // A reference begins with "%", which no later name of a "$" or "#" kind begins with.
        out += match->reference;
        // Scanning resumes after the matched name, so an inserted reference is never matched
        // again.
        at += match->name.size();
    }
    return out;
}

QString TranslateMessageConstants(const QString& text) {
    QString out = text;
    // Replacement is case-sensitive and in table order: "_vms.MsgButtons.YesNoCancel" becomes "3"
    // before "YesNo" could turn it into "4Cancel".
    for (const MessageConstant& constant : kMessageConstants)
        out.replace(QLatin1String(constant.name), QLatin1String(constant.number));
    return out;
}

QString replaceMarked(QString text, QString find, QString with) {
    const QLatin1String br("[br]"), lineEnd("\r\n");
    // "[br]" in both the find and with texts becomes CR LF. "[empty]" is removed from with in any
    // case, so a with of "[empty]" alone deletes each match. An empty find leaves the text
    // unchanged.
    find.replace(br, lineEnd);
    with.replace(br, lineEnd);
    with.remove(QLatin1String("[empty]"), Qt::CaseInsensitive);
    return find.isEmpty() ? text : text.replace(find, with);
}

QString xmlElement(const QString& text, const QString& tag) {
    // The tag is lowercased and the element ends with CR LF: "5" with "Score" gives
    // "<score>5</score>" and a line end.
    const QString name = tag.toLower();
    return u'<' + name + u'>' + data::EscapeXmlText(text) + QLatin1String("</") + name + u'>' +
           QLatin1String("\r\n");
}

int ansiCodeOf(QChar c) {
    // Casting to unsigned char keeps the code in 0 to 255.
    return static_cast<unsigned char>(toAnsi(QStringView(&c, 1)).at(0));
}

QString UrlEncode(const QString& text) {
    QString out;
    out.reserve(text.size() * 3);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Only ASCII letters and digits are kept. Every other character, a space included, becomes
        // "%" and two upper-case hex digits of its ANSI code, so a space gives "%20".
        const bool keep = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
        if (keep) out += c;
        else out += u'%' + QStringLiteral("%1").arg(ansiCodeOf(c), 2, 16, QChar(u'0')).toUpper();
    }
    return out;
}

std::optional<double> wholeNumber(QStringView text) {
    bool ok = false;
    // Surrounding whitespace is ignored, and NaN and the infinities are rejected.
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> roundedInt(double value) {
    const double rounded = std::nearbyint(value);
    // The negated range test also rejects NaN; 2147483647.5 rounds to 2147483648 and gives
    // nullopt.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return std::nullopt;
    return int(rounded);
}

QString trimLeadingSpaces(QStringView text) {
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ') ++start;
    return text.mid(start).toString();
}

QString trimTrailingSpaces(QStringView text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ') --end;
    return text.first(end).toString();
}

QString trimSpaces(QStringView text) {
    // Only the space character is trimmed, from both ends.
    return trimLeadingSpaces(trimTrailingSpaces(text));
}

} // namespace velmora::script::vms
