#include "layout_helpers.h"

#include <gtest/gtest.h>

namespace velmora::render {
namespace {

// The left edges of the cells' text, in document order of the words given.
QList<double> textLefts(const HtmlLayout& layout, const QStringList& words) {
    QList<double> lefts;
    for (const QString& word : words) {
        const HtmlBox* box = boxOf(layout, word);
        lefts += box ? box->rect.left() : -1;
    }
    return lefts;
}

TEST(HtmlTable, BorderAndSpacingTakeTheirShareOfTheWidth) {
    // content width 400 - 2 - 4 - 4 = 390: two columns of 195
    const HtmlLayout layout = layOut(QStringLiteral(
        "<table width=400 border=1 cellspacing=2><tr><td>a</td><td>b</td></tr></table>"),
        testOptions(600));
    const QList<QRectF> cells = boxesOfKind(layout, BoxKind::SunkenFrame);
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(cells[0].left(), 4 + 3);
    EXPECT_EQ(cells[0].right() - cells[0].left(), 195 + 1);
    EXPECT_EQ(cells[1].left(), 4 + 202);
    EXPECT_EQ(cells[1].right() - cells[1].left(), 195 + 1);
    EXPECT_EQ(textLefts(layout, {"a", "b"}), QList<double>({4 + 3 + 2, 4 + 202 + 2}));
    const QList<QRectF> table = boxesOfKind(layout, BoxKind::RaisedFrame);
    ASSERT_EQ(table.size(), 1);
    EXPECT_EQ(table[0], QRectF(4, 4, 400, table[0].height()));
}

TEST(HtmlTable, ColumnWidthsFollowTheReferenceRow) {
    const struct {
        const char* html;
        QList<double> lefts; // of the words a, b, c
    } cases[] = {
        // percent and an open column share the content width
        {"<table width=400 cellspacing=0 cellpadding=0><tr><td width=25%>a</td><td>b</td></tr></table>",
         {4, 104, -1}},
        // pixel widths that fall short are stretched to the content width (267 and 133)
        {"<table width=400 cellspacing=0 cellpadding=0><tr><td width=100px>a</td><td width=50>b</td>"
         "</tr></table>",
         {4, 271, -1}},
        // a first row with COLSPAN leaves the widths to the next row
        {"<table width=300 cellspacing=0 cellpadding=0><tr><td colspan=2>a</td></tr>"
         "<tr><td width=100>b</td><td>c</td></tr></table>",
         {4, 4, 104}},
        // WIDTH 1 and 100% leave a column open
        {"<table width=300 cellspacing=0 cellpadding=0><tr><td width=1>a</td><td width=100%>b</td>"
         "<td width=100>c</td></tr></table>",
         {4, 104, 204}},
        // without a WIDTH the table takes the room less border, spacing and 8
        {"<table cellspacing=2 cellpadding=0><tr><td>a</td><td>b</td></tr></table>", {5, 200, -1}},
    };
    for (const auto& c : cases) {
        const HtmlLayout layout = layOut(QString::fromLatin1(c.html), testOptions(408));
        EXPECT_EQ(textLefts(layout, {"a", "b", "c"}), c.lefts) << c.html;
    }
}

TEST(HtmlTable, RowsStackByTheTallestCell) {
    const QFontMetricsF m = defaultMetrics();
    const double line = m.height() + 4;
    const HtmlLayout layout = layOut(QStringLiteral(
        "x<table width=200 cellspacing=0 cellpadding=0><tr><td>a<br>a2</td><td>b</td></tr>"
        "<tr><td>c</td></tr></table>after"));
    const double top = boxOf(layout, QStringLiteral("x"))->rect.top() + line;
    EXPECT_DOUBLE_EQ(boxOf(layout, QStringLiteral("a"))->rect.top(), top);
    EXPECT_DOUBLE_EQ(boxOf(layout, QStringLiteral("b"))->rect.top(), top);
    EXPECT_DOUBLE_EQ(boxOf(layout, QStringLiteral("c"))->rect.top(), top + 2 * line);
    EXPECT_DOUBLE_EQ(boxOf(layout, QStringLiteral("after"))->rect.top(), top + 3 * line);
    EXPECT_EQ(boxOf(layout, QStringLiteral("after"))->rect.left(), 4);
}

TEST(HtmlTable, AlignedCellsAndCentredTable) {
    const HtmlLayout layout = layOut(QStringLiteral(
        "<table width=200 align=center cellspacing=0 cellpadding=0><tr><td align=right>r</td></tr>"
        "<tr><td align=center>c</td></tr></table>"), testOptions(408));
    // the table's left edge is 4 + (400 - 200) / 2
    EXPECT_DOUBLE_EQ(boxOf(layout, QStringLiteral("r"))->rect.right(), 104 + 200);
    EXPECT_NEAR(boxOf(layout, QStringLiteral("c"))->rect.center().x(), 104 + 100, 0.01);
}

TEST(HtmlTable, AnUnclosedParagraphKeepsTheCellOpen) {
    const HtmlLayout layout = layOut(QStringLiteral(
        "<table width=400 border=1><tr><td><p>a</td><td>b</td></tr></table>"));
    // one cell only: b is laid out inside the first cell
    EXPECT_EQ(boxesOfKind(layout, BoxKind::SunkenFrame).size(), 1);
    EXPECT_EQ(boxOf(layout, QStringLiteral("b"))->rect.left(), boxOf(layout, QStringLiteral("a"))->rect.left());
}

TEST(HtmlTable, ANestedTableStaysInsideItsCell) {
    const HtmlLayout layout = layOut(QStringLiteral(
        "<table width=400 border=1><tr><td>out<table border=1><tr><td>in</td></tr></table></td>"
        "<td>next</td></tr></table>"));
    const QList<QRectF> tables = boxesOfKind(layout, BoxKind::RaisedFrame);
    ASSERT_EQ(tables.size(), 2);
    const QRectF inner = tables[0], outer = tables[1];
    EXPECT_GE(inner.left(), outer.left());
    EXPECT_LE(inner.bottom(), outer.bottom());
    EXPECT_GT(boxOf(layout, QStringLiteral("in"))->rect.top(), boxOf(layout, QStringLiteral("out"))->rect.top());
    EXPECT_GT(boxOf(layout, QStringLiteral("next"))->rect.left(), inner.right());
}

} // namespace
} // namespace velmora::render
