/*
 * Tests a shown HTMLLabel widget through QTest mouse and key events. RecordingHost implements
 * LinkHost and logs each procedure call as its name and arguments joined by | and each statement
 * as written. Label sets up the application, size, font and host before showing the widget. Tests
 * cover the text round trip, delayed link actions, link-target parsing and scrolling by keys and
 * anchors.
 */
#include "render/html_label.h"

#include "render_app.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace velmora::render {
namespace {

struct RecordingHost : LinkHost {
    QStringList calls;
    void callProcedure(const QString& name, const QStringList& arguments) override {
        calls += name + QLatin1Char('|') + arguments.join(QLatin1Char('|'));
    }
    void runStatement(const QString& statement) override { calls += statement; }
};

struct Label {
    HTMLLabel label;
    RecordingHost host;
    Label() {
        testApplication();
        label.resize(300, 120);
        label.setDefaultFontName(QStringLiteral("DejaVu Sans"));
        label.setLinkHost(&host);
        label.show();
    }
    // Link rectangles are in document coordinates. The click point adds the contents origin and
    // subtracts the scroll offset at 10 pixels per scroll step, so a scroll value of 3 moves the
    // point up 30 pixels.
    void clickLink(int index) {
        const QRectF rect = label.layout().links[index].rects.first();
        const QPoint at = rect.center().toPoint() + label.contentsRect().topLeft() -
                          QPoint(0, label.scrollBar()->isVisible() ? label.scrollBar()->value() * 10 : 0);
        QTest::mouseClick(&label, Qt::LeftButton, {}, at);
    }
};

// The stored text is normalised, DocumentHTML wraps it in html and body tags, and the title is
// read from the title element.
TEST(HtmlLabel, TextRoundTripsNormalisedWithTitleAndVersion) {
    Label l;
    l.label.setHTMLText(QStringLiteral("<title>Note</title>one\r\ntwo   three"));
    EXPECT_EQ(l.label.HTMLText(), QStringLiteral("<title>Note</title>one two three"));
    EXPECT_EQ(l.label.DocumentHTML(), QStringLiteral("<html><body><title>Note</title>one two three</body></html>"));
    EXPECT_EQ(l.label.DocumentTitle(), QStringLiteral("Note"));
    EXPECT_EQ(l.label.property("Version").toString(), QStringLiteral("0.2.0"));
}

// A SCRIPT: target becomes a procedure call with its arguments split at commas outside quotes. A
// QUILLSCRIPT: target becomes a statement, and a plain target becomes an OpenFile statement. Each
// 150 ms wait lets the 100 ms timer fire before the next click.
TEST(HtmlLabel, LinkActionsRunAfterTheTimer) {
    Label l;
    l.label.setEnableAnchors(true);
    l.label.setHTMLText(QStringLiteral(
        "<a href=\"SCRIPT:ShowIt(1, 'two, three')\">go</a> <a href='QUILLSCRIPT:x = 1'>q</a> "
        "<a href='notes.txt'>file</a>"));
    ASSERT_EQ(l.label.layout().links.size(), 3);
    l.clickLink(0);
    EXPECT_TRUE(l.host.calls.isEmpty()); // not before the 100 ms timer fires
    QTest::qWait(150);
    l.clickLink(1);
    QTest::qWait(150);
    l.clickLink(2);
    QTest::qWait(150);
    EXPECT_EQ(l.host.calls, QStringList({"ShowIt|1|two, three", "x = 1", "OpenFile \"notes.txt\""}));
}

// Anchors are off unless enabled, so the click runs nothing.
TEST(HtmlLabel, WithoutAnchorsLinksDoNothing) {
    Label l;
    l.label.setHTMLText(QStringLiteral("<a href='SCRIPT:ShowIt()'>go</a>"));
    l.clickLink(0);
    QTest::qWait(150);
    EXPECT_TRUE(l.host.calls.isEmpty());
}

TEST(HtmlLabel, LinkTargetsAreParsedAndQuoted) {
    // The prefix is matched regardless of case and quotes are stripped from arguments. Only ten
    // arguments are kept: a, b, c,d and 1 to 7.
    const LinkAction call = linkAction(QStringLiteral("script:P(\"a\",b, 'c,d' ,1,2,3,4,5,6,7,8,9)"));
    EXPECT_EQ(call.kind, LinkAction::Kind::CallProcedure);
    EXPECT_EQ(call.name, QStringLiteral("P"));
    EXPECT_EQ(call.arguments, QStringList({"a", "b", "c,d", "1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_TRUE(linkAction(QStringLiteral("SCRIPT:Go")).arguments.isEmpty());
    // A quote inside the file name is doubled and the whole name is quoted, so : Quit stays inside
    // the string.
    EXPECT_EQ(linkAction(QStringLiteral("a\"b.htm\" : Quit")).statement,
              QStringLiteral("OpenFile \"a\"\"b.htm\"\" : Quit\""));
}

// The scroll maximum is (layout bottom + 20 - visible height) / 10, truncated. For a bottom of 820
// and 116 visible pixels that is (840 - 116) / 10 = 72. A page step is the visible height / 10 and
// Up moves one step. A click on an anchor link scrolls to the anchor's top / 10, capped at the
// maximum.
TEST(HtmlLabel, ScrollingByKeysAndAnchors) {
    Label l;
    l.label.setEnableScroll(true);
    l.label.setEnableAnchors(true);
    QString html = QStringLiteral("<a href='#end'>jump</a>");
    for (int i = 0; i < 40; ++i)
        html += QStringLiteral("<br>line %1").arg(i);
    html += QStringLiteral("<br><a name=end>end</a>");
    l.label.setHTMLText(html);
    QScrollBar* bar = l.label.scrollBar();
    ASSERT_TRUE(bar->isVisible());
    const int visible = l.label.contentsRect().height();
    EXPECT_EQ(bar->maximum(), static_cast<int>((l.label.layout().bottom + 20 - visible) / 10));
    EXPECT_EQ(bar->pageStep(), visible / 10);
    QTest::keyClick(&l.label, Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(&l.label, Qt::Key_Home);
    QTest::keyClick(&l.label, Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), bar->pageStep());
    QTest::keyClick(&l.label, Qt::Key_Up);
    EXPECT_EQ(bar->value(), bar->pageStep() - 1);
    QTest::keyClick(&l.label, Qt::Key_Home);
    l.clickLink(0);
    const double anchor = l.label.layout().anchors.value(QStringLiteral("end"));
    EXPECT_EQ(bar->value(), std::min(bar->maximum(), static_cast<int>(anchor / 10)));
    EXPECT_GT(bar->value(), 0);
}

} // namespace
} // namespace velmora::render
