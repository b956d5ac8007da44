/*
 * Works on element text with plain string searches and no parser: an element is found by its
 * literal opening tag, and record n of a field is the n-th such tag. The record store reads,
 * replaces, matches and counts fields this way; the session store builds and reloads its text with
 * XmlElement and xmlSessionPairs.
 */
#include "script/stores/xml_elements.h"

namespace velmora::script::stores {
namespace {

QString openTag(const QString& field) {
    return u'<' + field + u'>';
}
QString closeTag(const QString& field) {
    return QStringLiteral("</") + field + u'>';
}

// The 0-based index of the n-th occurrence of tag (each search starts two characters after the
// previous hit), or -1.
qsizetype nthOccurrence(const QString& text, const QString& tag, int n) {
    if (n < 1) return -1;
    qsizetype at = text.indexOf(tag);
    for (int k = 2; k <= n && at >= 0; ++k)
        at = text.indexOf(tag, at + 2);
    return at;
}

// The number of occurrences of tag that begin before end.
int countBefore(const QString& text, const QString& tag, qsizetype end) {
    int count = 0;
    for (qsizetype at = text.indexOf(tag); at >= 0 && at < end; at = text.indexOf(tag, at + 2))
        ++count;
    return count;
}

} // namespace

QString XmlElement(const QString& name, const QString& value) {
    return openTag(name) + value + closeTag(name);
}

QString XmlFieldValue(const QString& text, const QString& field, int n) {
    const QString open = openTag(field);
    const qsizetype at = nthOccurrence(text, open, n);
    if (at < 0) return {};
    // For n = 2 in that text, at = 8, start = 11 and the closing tag is found at 12, giving "2".
    const qsizetype end = text.indexOf(closeTag(field), at);
    if (end < 0) return {};
    const qsizetype start = at + open.size();
    return end >= start ? text.mid(start, end - start) : QString();
}

bool XmlSetFieldValue(QString& text, const QString& field, int n, const QString& value) {
    const QString open = openTag(field);
    const QString close = closeTag(field);
    const qsizetype at = nthOccurrence(text, open, n);
    if (at < 0) return false;
    const QString old = XmlFieldValue(text, field, n);
    const QString element = open + old + close;
    // The whole old element is searched from the opening tag; the result is true as soon as the
    // opening tag exists, even when no element was replaced.
    const qsizetype found = text.indexOf(element, at);
    if (found >= 0) text.replace(found, element.size(), open + value + close);
    return true;
}

int XmlMatchRecord(const QString& text, const QString& field, const QString& value) {
    const qsizetype found = text.indexOf(XmlElement(field, value));
    if (found < 0) return 0;
    // For value b in "<f>a</f><f>b</f>", the element is at 8 and one opening tag precedes it, so
    // the record is 2.
    return countBefore(text, openTag(field), found) + 1;
}

int XmlCountField(const QString& text, const QString& field) {
    return countBefore(text, openTag(field), text.size());
}

QList<QPair<QString, QString>> xmlSessionPairs(const QString& text) {
    QList<QPair<QString, QString>> pairs;
    if (!text.contains(QStringLiteral("</"))) return pairs;
    // The search starts at 1, so a closing tag at the very start of the text is skipped.
    for (qsizetype at = text.indexOf(QStringLiteral("</"), 1); at >= 0;
         at = text.indexOf(QStringLiteral("</"), at + 1)) {
        const qsizetype end = text.indexOf(u'>', at);
        // Without a following ">" the rest of the text is taken; stripping every <, / and > turns
        // "</a>" into "a".
        QString name = text.mid(at, end < 0 ? -1 : end - at + 1);
        name.remove(u'<').remove(u'/').remove(u'>');
        const QString open = openTag(name);
        // The value comes from the first opening tag of that name, so "<s><a>1</a></s>" gives (a,
        // 1) and then (s, <a>1</a>).
        const qsizetype start = text.indexOf(open);
        const qsizetype close = start < 0 ? -1 : text.indexOf(closeTag(name), start + open.size());
        const QString value =
            close < 0 ? QString() : text.mid(start + open.size(), close - start - open.size());
        pairs.append({name, value});
    }
    return pairs;
}

} // namespace velmora::script::stores
