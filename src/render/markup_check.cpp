/*
 * Checks markup without drawing it and returns one sentence per problem. The HTML check parses the
 * text and finds a tag left unterminated at the end. It also matches each end tag against the
 * element its closes index points to, and lists tables, rows, cells, links and fonts with no end
 * tag. The equation check splits the text on whitespace and tests each word on its own and against
 * its neighbours.
 */
#include "render/markup_check.h"

#include "render/equation.h"
#include "render/equation_words.h"
#include "render/html_document.h"

#include <QRegularExpression>

namespace velmora::render {

namespace {

// The tag kinds whose open end changes the layout of everything after them.
bool mustClose(TagKind kind) {
    switch (kind) {
    case TagKind::Table:
    case TagKind::Row:
    case TagKind::Cell:
    case TagKind::Anchor:
    case TagKind::Font: return true;
    default: return false;
    }
}

QString shortTag(const QString& tag) {
    // Tags over 40 characters are cut to 37 plus "...", 40 in all.
    return tag.size() > 40 ? tag.left(37) + QStringLiteral("...") : tag;
}

bool unterminated(const QString& html, QString& rest) {
    const QList<HtmlElement> elements = cutElements(html);
    qsizetype consumed = 0;
    // Each element's text is searched for after the previous one, so consumed ends after the last
    // element cut; any "<" beyond it began a tag with no ">".
    for (const HtmlElement& e : elements)
        consumed = html.indexOf(e.text, consumed) + e.text.size();
    const qsizetype open = html.indexOf(QLatin1Char('<'), consumed);
    if (open < 0) return false;
    rest = shortTag(html.mid(open));
    return true;
}

bool isWord(const QStringList& words, int k) {
    return k >= 0 && k < words.size();
}

} // namespace

QStringList htmlLayoutProblems(const QString& html) {
    QStringList problems;
    const HtmlDocument doc = parseHtml(html);
    if (QString rest; unterminated(doc.html, rest))
        problems += QStringLiteral("the tag \"%1\" is not closed by \">\": nothing from it on is shown").arg(rest);
    QList<bool> closed(doc.elements.size(), false);
    for (const HtmlElement& e : doc.elements) {
        // Only end tags of container kinds that close some element count, and closed marks the
        // elements they close.
        if (!e.end || !e.container || e.closes < 0) continue;
        closed[e.closes] = true;
        const HtmlElement& opened = doc.elements[e.closes];
        // An end tag closing another kind is reported, and so is a heading closed by another
        // level, as when "</H2>" closes "<H1>".
        if (opened.kind != e.kind || opened.headingLevel != e.headingLevel)
            problems += QStringLiteral("\"%1\" closes \"%2\", which is still open before it")
                            .arg(shortTag(e.text), shortTag(opened.text));
    }
    for (qsizetype i = 0; i < doc.elements.size(); ++i) {
        const HtmlElement& e = doc.elements[i];
        if (e.container && !e.end && !closed[i] && mustClose(e.kind))
            problems += QStringLiteral("\"%1\" is never closed").arg(shortTag(e.text));
    }
    return problems;
}

QStringList equationProblems(const QString& markup) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    static const QRegularExpression reference(QStringLiteral("^&#(\\d{3})&$"));
    const QStringList words = markup.trimmed().split(spaces, Qt::SkipEmptyParts);
    QStringList problems;
    for (int k = 0; k < words.size(); ++k) {
        const QString& w = words[k];
        const QString lower = w.toLower();
        const bool needsNext = lower == QLatin1String("sub") || lower == QLatin1String("super") ||
                               lower == QLatin1String("sup") || lower == QLatin1String("over") ||
                               lower == QLatin1String("over-noline");
        if (needsNext && !isWord(words, k + 1))
            problems += QStringLiteral("\"%1\" has no word after it").arg(w);
        // "over" and "over-noline" need a word on both sides, while "sub", "super" and "sup" need
        // only one after.
        if (lower.startsWith(QLatin1String("over")) && needsNext && !isWord(words, k - 1))
            problems += QStringLiteral("\"%1\" has no word before it").arg(w);
        const detail::Keyword keyword = detail::equationKeyword(w);
        if ((w.startsWith(QLatin1Char('{')) || w.endsWith(QLatin1Char('}'))) && keyword == detail::Keyword::None)
            problems += QStringLiteral("\"%1\" is not a style switch and is drawn as it is").arg(w);
        bool number = false;
        // A FontSize keyword must end in two characters that parse as a number.
        if (keyword == detail::Keyword::FontSize && (w.right(2).toInt(&number), !number))
            problems += QStringLiteral("the size word \"%1\" does not end in a two-digit size").arg(w);
        const QRegularExpressionMatch m = reference.match(w);
        // Only three-digit references written as &#ddd& are checked, and values above 255 are
        // reported.
        if (m.hasMatch() && m.captured(1).toInt() > 255)
            problems += QStringLiteral("\"%1\" is no Symbol font character and is drawn as it is").arg(w);
    }
    return problems;
}

} // namespace velmora::render
