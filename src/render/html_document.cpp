/*
 * Turns an HTML text into a flat list of elements that refer to each other by index. parseHtml
 * normalises whitespace and named entities, then cuts the text into tag and text-run elements,
 * classifying tags through lookupTag and parsing their attributes. It then links each element to
 * its innermost open container and reads the title. Because parent, closes and children are list
 * indexes, the list must not be reordered or have elements inserted after buildElementTree.
 */
#include "render/html_document.h"

#include "platform/codepage.h"

#include <array>

namespace velmora::render {

namespace {

struct Entity {
    const char* name;
    const char* reference;
};

// "&amp;" comes last so that "&amp;lt;" stays the four characters "&lt;".
constexpr std::array<Entity, 8> kEntities = {{
    {"&lt;", "&#060;"},
    {"&gt;", "&#062;"},
    {"&quot;", "&#034;"},
    {"&nbsp;", "&#032;"},
    {"&amp;", "&#038;"},
    {"&copy;", "&#169;"},
    {"&deg;", "&#176;"},
    {"&middot;", "&#183;"},
}};

struct NamedColor {
    const char* name;
    QRgb rgb;
};

constexpr std::array<NamedColor, 16> kColorNames = {{
    {"black", 0x000000},  {"green", 0x008000}, {"silver", 0xC0C0C0}, {"lime", 0x00FF00},
    {"gray", 0x808080},   {"olive", 0x808000}, {"white", 0xFFFFFF},  {"yellow", 0xFFFF00},
    {"maroon", 0x800000}, {"navy", 0x000080},  {"red", 0xFF0000},    {"blue", 0x0000FF},
    {"purple", 0x800080}, {"teal", 0x008080},  {"fuchsia", 0xFF00FF}, {"aqua", 0x00FFFF},
}};

// The tag name: after "<" up to the first space, without ">" and a closing "/".
QString tagName(const QString& tag) {
    if (tag.startsWith(QLatin1String("<!--"))) return QStringLiteral("!--");
    QString inner = tag.mid(1);
    if (inner.endsWith(QLatin1Char('>'))) inner.chop(1);
    const qsizetype space = inner.indexOf(QLatin1Char(' '));
    // Examples: "<font color=red>" gives "FONT", "</b>" gives "/B" and "<br/>" gives "BR/", which
    // is cut to "BR"; a lone "/" is kept.
    QString name = (space < 0 ? inner : inner.left(space)).trimmed().toUpper();
    if (name.size() > 1 && name.endsWith(QLatin1Char('/'))) name.chop(1);
    return name;
}

void classify(HtmlElement& element) {
    QString name = tagName(element.text);
    // The slash marks an end tag and is removed, so start and end tags look up the same kind.
    if (name.startsWith(QLatin1Char('/'))) {
        element.end = true;
        name.remove(0, 1);
    }
    const TagInfo info = lookupTag(name);
    element.kind = info.kind;
    element.container = info.container;
    element.headingLevel = info.headingLevel;
    if (info.attributes && !element.end) element.attributes = parseAttributes(element.text);
}

HtmlElement textElement(const QString& text) {
    HtmlElement element;
    element.text = text;
    // Each word is decoded separately, and the raw run stays in text.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        element.words += decodeText(word);
    return element;
}

bool isHex(const QString& value) {
    if (value.isEmpty()) return false;
    for (QChar c : value)
        if (!isxdigit(c.toLatin1()) || c.unicode() > 0x7F) return false;
    return true;
}

int hexPair(const QString& value, int index) {
    // Index 0, 1 and 2 read characters 0-1, 2-3 and 4-5: "ff8000" gives 255, 128 and 0.
    return value.mid(index * 2, 2).toInt(nullptr, 16);
}

// value runs from "from": quoted to the matching quote, else to the next space.
QString attributeText(const QString& body, qsizetype& from) {
    while (from < body.size() && body[from] == QLatin1Char(' '))
        ++from;
    if (from >= body.size()) return {};
    qsizetype end;
    const QChar first = body[from];
    // A quoted value may hold spaces: in "title='a b' id=3" the value is "a b" and from moves past
    // the closing quote. Without a closing quote the value runs to the end.
    if (first == QLatin1Char('"') || first == QLatin1Char('\'')) {
        end = body.indexOf(first, from + 1);
        if (end < 0) end = body.size();
        const QString value = body.mid(from + 1, end - from - 1);
        from = end + 1;
        return value.trimmed();
    }
    end = body.indexOf(QLatin1Char(' '), from);
    if (end < 0) end = body.size();
    QString value = body.mid(from, end - from).trimmed();
    from = end;
    if (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\''))) value.remove(0, 1);
    return value;
}

QString attributeName(const QString& raw) {
    QString name = raw;
    name.remove(QLatin1Char('\t'));
    name = name.trimmed();
    // A flag attribute without a value ("nowrap width=5") does not swallow the next name.
    const qsizetype space = name.lastIndexOf(QLatin1Char(' '));
    if (space >= 0) name = name.mid(space + 1);
    return name.toUpper();
}

QString titleOf(const QList<HtmlElement>& elements) {
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (elements[i].kind != TagKind::Title || elements[i].end) continue;
        QStringList words;
        // Collects the words of the elements directly inside the first TITLE start tag and stops
        // at the first element with another parent. Without a TITLE the text is "Unknown".
        for (qsizetype j = i + 1; j < elements.size() && elements[j].parent == i; ++j)
            words += elements[j].words;
        return words.join(QLatin1Char(' '));
    }
    return QStringLiteral("Unknown");
}

} // namespace

QString normaliseHtml(QString html) {
    // Line breaks become spaces before the entities are rewritten. "&nbsp;" becomes a numeric
    // reference here, so it passes through the space shortening as a reference.
    html.replace(QLatin1Char('\n'), QLatin1Char(' '));
    html.replace(QLatin1Char('\r'), QLatin1Char(' '));
    for (const Entity& entity : kEntities)
        html.replace(QLatin1String(entity.name), QLatin1String(entity.reference),
                     Qt::CaseInsensitive);
    html.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // Each pass halves the space runs, so three passes bring a run of up to eight spaces down to
    // one; a run of nine ends as two.
    for (int pass = 0; pass < 3; ++pass)
        html.replace(QLatin1String("  "), QLatin1String(" "));
    return html;
}

QList<HtmlElement> cutElements(const QString& html) {
    QList<HtmlElement> elements;
    elements.reserve(html.count(QLatin1Char('<')) * 2 + 1);
    qsizetype at = 0;
    while (at < html.size()) {
        const qsizetype open = html.indexOf(QLatin1Char('<'), at);
        const QString run = html.mid(at, (open < 0 ? html.size() : open) - at);
        if (!run.trimmed().isEmpty()) elements += textElement(run);
        if (open < 0) break;
        // A comment ends only at "-->", so a ">" inside it does not end the element early.
        const bool comment = QStringView(html).mid(open).startsWith(QLatin1String("<!--"));
        const qsizetype close = comment ? html.indexOf(QLatin1String("-->"), open + 4)
                                        : html.indexOf(QLatin1Char('>'), open + 1);
        if (close < 0) break; // an unterminated tag ends the list
        const qsizetype end = close + (comment ? 3 : 1);
        HtmlElement tag;
        tag.text = html.mid(open, end - open);
        classify(tag);
        elements += tag;
        at = end;
    }
    return elements;
}

QList<HtmlAttribute> parseAttributes(const QString& tag) {
    QList<HtmlAttribute> attributes;
    QString body = tag;
    if (body.endsWith(QLatin1Char('>'))) body.chop(1);
    const qsizetype space = body.indexOf(QLatin1Char(' '));
    if (space < 0) return attributes;
    qsizetype at = space + 1;
    while (at < body.size()) {
        const qsizetype equals = body.indexOf(QLatin1Char('='), at);
        if (equals < 0) break;
        // Each "=" yields one attribute, named by the text before it: "<font color=red size=3>"
        // gives COLOR red and SIZE 3. Parsing stops when no "=" follows.
        const QString name = attributeName(body.mid(at, equals - at));
        at = equals + 1;
        const QString value = attributeText(body, at);
        if (!name.isEmpty()) attributes += HtmlAttribute{name, value};
    }
    return attributes;
}

QColor parseColor(QString value) {
    value = value.trimmed();
    if (value.startsWith(QLatin1Char('#'))) value.remove(0, 1);
    // "#ff0000", "FF0000" and "Red" all give red; a value that is neither hexadecimal nor a known
    // name gives black.
    if (isHex(value)) return QColor(hexPair(value, 0), hexPair(value, 1), hexPair(value, 2));
    for (const NamedColor& named : kColorNames)
        if (value.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return QColor::fromRgb(named.rgb);
    return QColor(Qt::black);
}

QString decodeText(const QString& text) {
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    // Example: "a&#65;b" copies "a", reads code 65, skips the ";", converts the code with
    // ansiToUnicode and then copies "b".
    while (at < text.size()) {
        const qsizetype amp = text.indexOf(QLatin1String("&#"), at);
        if (amp < 0) break;
        qsizetype digitsEnd = amp + 2;
        while (digitsEnd < text.size() && text[digitsEnd].isDigit() && text[digitsEnd].unicode() < 0x80)
            ++digitsEnd;
        const qsizetype digits = digitsEnd - amp - 2;
        // Without digits the "&#" itself is copied and scanning resumes after it; with digits only
        // the text before the reference is copied.
        out += QStringView(text).mid(at, (digits > 0 ? amp : digitsEnd) - at);
        at = digitsEnd;
        if (digits == 0) continue;
        if (at < text.size() && text[at] == QLatin1Char(';')) ++at;
        // References of four or more digits, as in "&#1234;", and codes above 255 are dropped
        // without output.
        const int code = digits <= 3 ? text.mid(amp + 2, digits).toInt() : -1;
        if (code >= 0 && code <= 0xFF) out += QChar(ansiToUnicode(static_cast<std::uint8_t>(code)));
    }
    out += QStringView(text).mid(at);
    out.replace(QLatin1Char('\t'), QLatin1Char(' '));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

void buildElementTree(QList<HtmlElement>& elements) {
    // Keeps a stack of open container indexes. A container start tag pushes itself, and a
    // container end tag pops the innermost entry whatever its name and records it in closes. An
    // end tag with nothing open keeps -1.
    QList<int> open;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        HtmlElement& element = elements[i];
        element.parent = open.isEmpty() ? -1 : open.last();
        if (element.parent >= 0) {
            HtmlElement& parent = elements[element.parent];
            const bool kept = (parent.kind == TagKind::Table && element.kind == TagKind::Row) ||
                              (parent.kind == TagKind::Row && element.kind == TagKind::Cell);
            // Only start tags of rows directly in a table, and of cells directly in a row, are
            // listed as children.
            if (kept && !element.end) parent.children += static_cast<int>(i);
        }
        if (!element.container) continue;
        if (!element.end) {
            open += static_cast<int>(i);
        } else if (!open.isEmpty()) {
            element.closes = open.takeLast();
        }
    }
}

HtmlDocument parseHtml(const QString& document) {
    HtmlDocument doc;
    doc.html = normaliseHtml(document);
    doc.elements = cutElements(doc.html);
    buildElementTree(doc.elements);
    doc.title = titleOf(doc.elements);
    return doc;
}

QString attributeValue(const HtmlElement& element, QLatin1String name) {
    for (const HtmlAttribute& attribute : element.attributes)
        if (attribute.name == name) return attribute.value;
    return {};
}

bool hasAttribute(const HtmlElement& element, QLatin1String name) {
    for (const HtmlAttribute& attribute : element.attributes)
        if (attribute.name == name) return true;
    return false;
}

} // namespace velmora::render
