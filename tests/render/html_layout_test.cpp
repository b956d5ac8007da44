/*
 * Tests layoutHtml through the layOut helper, by default at width 400 with 10-point DejaVu Sans.
 * Each test finds the boxes it cares about by text or kind and compares their rectangles, fonts
 * and colours with numbers worked out from the same font's metrics. The expectations show a
 * 4-pixel margin on each side and a line pitch of font height + 4.
 */
#include "layout_helpers.h"

#include <gtest/gtest.h>

namespace velmora::render {
namespace {

// At width 200 every box must end by 196, the width less the 4-pixel margin. Each new line must
// start at 4 and lie one font height + 4 below the last. Neighbouring words on a line are one
// space advance apart.
TEST(HtmlLayout, WordsWrapBeforeTheRightLimitAtTheLeftMargin) {
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("word%1 ").arg(i);
    const HtmlLayout layout = layOut(text, testOptions(200));
    const QFontMetricsF m = defaultMetrics();
    double lastTop = -1;
    int lines = 0;
    for (const HtmlBox& box : layout.boxes) {
        EXPECT_LE(box.rect.right(), 196.0 + 0.01) << box.text.toStdString();
        if (box.rect.top() != lastTop) {
            EXPECT_EQ(box.rect.left(), 4.0) << box.text.toStdString();
            if (lastTop >= 0) {
                EXPECT_DOUBLE_EQ(box.rect.top() - lastTop, m.height() + 4);
            }
            lastTop = box.rect.top();
            ++lines;
        }
    }
    EXPECT_GT(lines, 5);
    const HtmlBox* a = boxOf(layout, QStringLiteral("word0"));
    const HtmlBox* b = boxOf(layout, QStringLiteral("word1"));
    EXPECT_DOUBLE_EQ(b->rect.left(), a->rect.right() + m.horizontalAdvance(QStringLiteral(" ")));
}

// The full stop follows end directly, with no gap, even though the source has a space and a bold
// change between them.
TEST(HtmlLayout, NoSpaceBeforeAFullStopOrComma) {
    const HtmlLayout layout = layOut(QStringLiteral("<b>end</b> . next"));
    EXPECT_DOUBLE_EQ(boxOf(layout, QStringLiteral("."))->rect.left(),
                     boxOf(layout, QStringLiteral("end"))->rect.right());
}

TEST(HtmlLayout, FontElementsAndHeadingsSetSizeColourAndFace) {
    const HtmlLayout layout = layOut(QStringLiteral(
        "<font color=red size=+1>big</font> plain <font size=5 face='Liberation Serif, x'>five</font>"
        "<h1>head</h1>after<big>bigger</big>"));
    EXPECT_DOUBLE_EQ(boxOf(layout, QStringLiteral("big"))->font.pointSizeF(), 11.2);
    EXPECT_EQ(boxOf(layout, QStringLiteral("big"))->color, QColor(Qt::red));
    EXPECT_EQ(boxOf(layout, QStringLiteral("plain"))->color, QColor(Qt::black));
    EXPECT_DOUBLE_EQ(boxOf(layout, QStringLiteral("five"))->font.pointSizeF(), 12.4);
    EXPECT_EQ(boxOf(layout, QStringLiteral("five"))->font.family(), QStringLiteral("Liberation Serif"));
    const HtmlBox* head = boxOf(layout, QStringLiteral("head"));
    EXPECT_DOUBLE_EQ(head->font.pointSizeF(), 10 + 1.2 * 6);
    EXPECT_TRUE(head->font.bold());
    const HtmlBox* after = boxOf(layout, QStringLiteral("after"));
    EXPECT_FALSE(after->font.bold());
    EXPECT_GT(after->rect.top(), head->rect.top());
    EXPECT_DOUBLE_EQ(boxOf(layout, QStringLiteral("bigger"))->font.pointSizeF(), 11);
}

// Items are indented 4 + two W advances. The number label starts at the indent and the item text
// after the width of W. , so item text begins at the same place whatever the number's width. A
// bullet is U+2022 followed by two spaces.
TEST(HtmlLayout, ListsIndentAndNumberTheirItems) {
    const HtmlLayout layout = layOut(QStringLiteral("<ol><li>one<li>two</ol><ul><li>dot</ul>"));
    const QFontMetricsF m = defaultMetrics();
    const double indent = 4 + 2 * m.horizontalAdvance(QStringLiteral("W"));
    const HtmlBox* one = boxOf(layout, QStringLiteral("one"));
    ASSERT_TRUE(boxOf(layout, QStringLiteral("2. ")));
    EXPECT_DOUBLE_EQ(boxOf(layout, QStringLiteral("1. "))->rect.left(), indent);
    EXPECT_DOUBLE_EQ(one->rect.left(), indent + m.horizontalAdvance(QStringLiteral("W. ")));
    EXPECT_GT(boxOf(layout, QStringLiteral("two"))->rect.top(), one->rect.top());
    const QString bullet = QString(QChar(0x2022)) + QStringLiteral("  ");
    EXPECT_DOUBLE_EQ(boxOf(layout, QStringLiteral("dot"))->rect.left(),
                     indent + m.horizontalAdvance(bullet));
}

// At width 300 the centred word's midpoint is (4 + 296) / 2 = 150, and the next text returns to
// the left margin.
TEST(HtmlLayout, CentredLinesSitBetweenTheEdges) {
    const HtmlLayout layout = layOut(QStringLiteral("<center>middle</center>left"), testOptions(300));
    const QRectF middle = boxOf(layout, QStringLiteral("middle"))->rect;
    EXPECT_NEAR(middle.center().x(), (4 + 296) / 2.0, 0.01);
    EXPECT_EQ(boxOf(layout, QStringLiteral("left"))->rect.left(), 4.0);
}

// The body's link colour and the underline apply only with enableAnchors on. The link then records
// its title and exactly the rectangle of its one box, and the text after the link is not
// underlined.
TEST(HtmlLayout, LinksUnderlinedInTheLinkColourOnlyWithAnchors) {
    const QString html = QStringLiteral("<body link=green><a href='x.htm' title=Tip>go</a> on</body>");
    HtmlLayoutOptions options = testOptions();
    const HtmlLayout plain = layOut(html, options);
    EXPECT_EQ(boxOf(plain, QStringLiteral("go"))->color, QColor(Qt::black));
    EXPECT_FALSE(boxOf(plain, QStringLiteral("go"))->font.underline());
    options.enableAnchors = true;
    const HtmlLayout linked = layOut(html, options);
    const HtmlBox* go = boxOf(linked, QStringLiteral("go"));
    EXPECT_EQ(go->color, QColor(0, 128, 0));
    EXPECT_TRUE(go->font.underline());
    ASSERT_EQ(linked.links.size(), 1);
    EXPECT_EQ(linked.links[0].title, QStringLiteral("Tip"));
    EXPECT_EQ(linked.links[0].rects, QList<QRectF>{go->rect});
    EXPECT_FALSE(boxOf(linked, QStringLiteral("on"))->font.underline());
}

// The first image sits 2 pixels in from the margin on both axes at its natural 20 by 10, and
// width=40 widens the second image. A missing picture shows its alt text in brackets, or nothing
// without alt. That makes four boxes: two images, one border and one text.
TEST(HtmlLayout, PicturesComeFromTheHostOrShowTheirAltText) {
    HtmlLayoutOptions options = testOptions();
    options.loadImage = [](const QString& source) {
        return source == QLatin1String("dot.png") ? QImage(20, 10, QImage::Format_RGB32) : QImage();
    };
    const HtmlLayout layout = layOut(
        QStringLiteral("<img src=dot.png border=1><img src=dot.png width=40 hspace=0>"
                       "<img src=gone.png alt='no picture'><img src=gone.png>"),
        options);
    const QList<QRectF> images = boxesOfKind(layout, BoxKind::Image);
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images[0], QRectF(4 + 2, 4 + 2, 20, 10));
    EXPECT_EQ(images[1].width(), 40);
    EXPECT_EQ(boxesOfKind(layout, BoxKind::ImageBorder), QList<QRectF>{images[0]});
    ASSERT_TRUE(boxOf(layout, QStringLiteral("[no picture]")));
    EXPECT_EQ(layout.boxes.size(), 4);
}

// bgcolor=navy becomes the background and text= colours the words. The rule spans 4 to 296, and
// the next line starts 5 pixels below the rule's top.
TEST(HtmlLayout, BodyColoursAndRule) {
    const HtmlLayout layout =
        layOut(QStringLiteral("<body bgcolor=navy text=#00FF00>a<hr>b</body>"), testOptions(300));
    EXPECT_EQ(layout.background, QColor(0, 0, 128));
    EXPECT_EQ(boxOf(layout, QStringLiteral("a"))->color, QColor(0, 255, 0));
    const QList<QRectF> rules = boxesOfKind(layout, BoxKind::Line);
    ASSERT_EQ(rules.size(), 1);
    EXPECT_EQ(rules[0].left(), 4);
    EXPECT_EQ(rules[0].right(), 296);
    EXPECT_DOUBLE_EQ(boxOf(layout, QStringLiteral("b"))->rect.top(), rules[0].top() + 5);
}

// Title, script and form contents produce no boxes, leaving only z.
TEST(HtmlLayout, HiddenAndTitleTextIsNotDrawn) {
    const HtmlLayout layout = layOut(
        QStringLiteral("<head><title>T</title></head><script>x</script><form>y</form>z"));
    ASSERT_EQ(layout.boxes.size(), 1);
    EXPECT_EQ(layout.boxes[0].text, QStringLiteral("z"));
}

} // namespace
} // namespace velmora::render
