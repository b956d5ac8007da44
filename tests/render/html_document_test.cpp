/*
 * Tests the HTML parsing functions on small inputs. parseHtml normalises the source, splits it
 * into a flat list of elements that hold words or a tag kind, and links them through parent,
 * children and closes indices. It also picks the title. decodeText, parseAttributes and parseColor
 * are checked on their own. allWords joins the words of all elements in order, so text can be
 * compared however it was split.
 */
#include "render/html_document.h"

#include "render_app.h"

#include <gtest/gtest.h>

namespace velmora::render {
namespace {

QStringList allWords(const HtmlDocument& doc) {
    QStringList words;
    for (const HtmlElement& e : doc.elements)
        words += e.words;
    return words;
}

// CR LF, tabs and runs of spaces each become one space, as doc.html shows.
TEST(HtmlDocument, NormalisationJoinsLinesAndShortensSpaces) {
    const HtmlDocument doc = parseHtml(QStringLiteral("<html><body>a\r\nb\t  c</body></html>"));
    EXPECT_EQ(doc.html, QStringLiteral("<html><body>a b c</body></html>"));
    EXPECT_EQ(allWords(doc), QStringList({"a", "b", "c"}));
}

// &amp;lt; decodes once, to &lt;, not to <. The two non-breaking spaces keep x  y as a single
// word.
TEST(HtmlDocument, EntitiesDecodeOnceAndNonBreakingSpacesStay) {
    const HtmlDocument doc = parseHtml(QStringLiteral("&amp;lt; x&nbsp;&nbsp;y &copy;&deg;&middot; &lt;b&gt;"));
    EXPECT_EQ(allWords(doc), QStringList({"&lt;", "x  y", QStringLiteral("\u00a9\u00b0\u00b7"), "<b>"}));
}

// Decimal codes with or without a leading zero give A and B, and 1234 is dropped. 128 is read
// through the code page into the euro sign, and an unfinished &#x stays as written.
TEST(HtmlDocument, DecodingUsesTheCodePageAndDropsLongCodes) {
    EXPECT_EQ(decodeText(QStringLiteral("&#65;&#066;&#1234;C&#128;&#x")), QStringLiteral("ABC\u20ac&#x"));
}

// The comment runs to its closing --> despite the earlier >. The unclosed <i ends the element
// list, leaving exactly four elements.
TEST(HtmlDocument, CommentsEndAtTheirOwnCloseAndAnOpenTagEndsTheList) {
    const HtmlDocument doc = parseHtml(QStringLiteral("<!-- a > b -->text<b>more<i unclosed"));
    ASSERT_EQ(doc.elements.size(), 4);
    EXPECT_EQ(doc.elements[0].kind, TagKind::Comment);
    EXPECT_EQ(doc.elements[1].words, QStringList{"text"});
    EXPECT_EQ(doc.elements[2].kind, TagKind::Bold);
    EXPECT_EQ(doc.elements[3].words, QStringList{"more"});
}

// Names come back upper-cased, values may be double-quoted, single-quoted or bare, and spaces
// around = are allowed. The valueless nowrap yields no attribute, so four remain.
TEST(HtmlDocument, AttributesAreReadQuotedAndUnquoted) {
    const QList<HtmlAttribute> attributes = parseAttributes(
        QStringLiteral("<font color=\"#FF0000\" face='Arial, Helvetica' SIZE=+1 nowrap width = 50>"));
    ASSERT_EQ(attributes.size(), 4);
    EXPECT_EQ(attributes[0].name, QStringLiteral("COLOR"));
    EXPECT_EQ(attributes[0].value, QStringLiteral("#FF0000"));
    EXPECT_EQ(attributes[1].value, QStringLiteral("Arial, Helvetica"));
    EXPECT_EQ(attributes[2].name, QStringLiteral("SIZE"));
    EXPECT_EQ(attributes[2].value, QStringLiteral("+1"));
    EXPECT_EQ(attributes[3].name, QStringLiteral("WIDTH"));
    EXPECT_EQ(attributes[3].value, QStringLiteral("50"));
}

// The leading # is optional and names ignore case. A name outside the table, orange here, gives
// black.
TEST(HtmlDocument, ColoursByDigitsOrByName) {
    const struct {
        const char* value;
        QColor expected;
    } cases[] = {
        {"#FF0000", QColor(255, 0, 0)}, {"ff0000", QColor(255, 0, 0)}, {"red", QColor(255, 0, 0)},
        {"Teal", QColor(0, 128, 128)},  {"#00ff7f", QColor(0, 255, 127)},
        {"orange", QColor(0, 0, 0)},    {"silver", QColor(192, 192, 192)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseColor(QString::fromLatin1(c.value)), c.expected) << c.value;
}

// An end tag's closes index points at the innermost open element. The first </td> therefore closes
// the unclosed <p>, leaving the first cell open and making the second TD its child.
TEST(HtmlDocument, AnEndTagClosesTheInnermostOpenElement) {
    const HtmlDocument doc =
        parseHtml(QStringLiteral("<table><tr><td><p>a</td><td>b</td></tr></table>"));
    // 0 table, 1 tr, 2 td, 3 p, 4 a, 5 /td (closes p), 6 td, 7 b, 8 /td, ...
    ASSERT_GE(doc.elements.size(), 9);
    EXPECT_EQ(doc.elements[5].closes, 3);
    EXPECT_EQ(doc.elements[6].parent, 2); // the second TD belongs to the first cell
    EXPECT_EQ(doc.elements[1].children, QList<int>{2});
    EXPECT_EQ(doc.elements[0].children, QList<int>{1});
}

// The title's runs of spaces collapse, and a document without a title gives Unknown.
TEST(HtmlDocument, TitleOrUnknown) {
    EXPECT_EQ(parseHtml(QStringLiteral("<head><title>My  page</title></head>x")).title,
              QStringLiteral("My page"));
    EXPECT_EQ(parseHtml(QStringLiteral("<b>x</b>")).title, QStringLiteral("Unknown"));
}

} // namespace
} // namespace velmora::render
