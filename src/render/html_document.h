#pragma once
// The HTML label's document: normalisation, cutting into elements, tag classification,
// attributes, colours, text decoding and the element tree.

#include "render/html_tags.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora::render {

struct HtmlAttribute {
    QString name;  // upper case
    QString value; // trimmed, without a leading quote
};

struct HtmlElement {
    TagKind kind = TagKind::Text;
    bool end = false;     // an end tag ("/B")
    bool container = false;
    int headingLevel = 0; // H1 to H6
    QString text;         // the tag from "<" to ">", or the raw text of a run
    QList<HtmlAttribute> attributes;
    QStringList words;    // the decoded words of a text run
    int parent = -1;      // the open element that holds it
    int closes = -1;      // for an end tag of a container kind: the element it closes
    QList<int> children;  // kept for TABLE (its rows) and TR (its cells)
};

struct HtmlDocument {
    QString html; // the normalised document
    QList<HtmlElement> elements;
    QString title = QStringLiteral("Unknown");
};

// Line breaks, tabs and the named entities rewritten, runs of spaces shortened.
QString normaliseHtml(QString html);
// Tags and text runs in order; an unterminated tag ends the list.
QList<HtmlElement> cutElements(const QString& html);
// The attributes of a tag text ("<font color=red>").
QList<HtmlAttribute> parseAttributes(const QString& tag);
// A colour value: hexadecimal digits (with or without "#") or one of the sixteen names;
// anything else is black.
QColor parseColor(QString value);
// "&#" + up to three digits (+ ";") becomes that code-page character; longer codes are dropped.
QString decodeText(const QString& text);
// Sets parent, closes and children by the innermost-closes rule.
void buildElementTree(QList<HtmlElement>& elements);

HtmlDocument parseHtml(const QString& document);

// The value of attribute name (upper case), or an empty text.
QString attributeValue(const HtmlElement& element, QLatin1String name);
bool hasAttribute(const HtmlElement& element, QLatin1String name);

} // namespace velmora::render
