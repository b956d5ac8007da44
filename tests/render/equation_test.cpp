/*
 * Tests the equation renderer on a white 400 by 200 image. Each test writes equation text into an
 * EquationRecord and calls DrawEquation at a start point, (50, 80) unless given, with drawing on
 * or off. It then compares the record's covered rectangle, centre offsets and start X with sizes
 * from QFontMetricsF of the same DejaVu Sans font. Some tests read pixels back to see whether ink
 * was laid down. One reads the surface font afterwards to see which style and size words last.
 * equationSymbol is checked alone as the word-to-character lookup.
 */
#include "render/equation.h"

#include "render_app.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace velmora::render {
namespace {

// Builds the font that both the surface and the expected metrics use, so the arithmetic in the
// tests matches what the renderer measured.
QFont testFont(double size = 12) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(size);
    return font;
}

// Owns the image, a painter begun on it and the EquationSurface pointing at that painter. The
// painter stays active for the Canvas' life except briefly inside inkInRow. Tests that compare
// whole images end it themselves first.
struct Canvas {
    QImage image{400, 200, QImage::Format_RGB32};
    QPainter painter;
    EquationSurface surface;

    explicit Canvas(double size = 12) {
        // The application must exist before fonts are resolved or painting starts, so it comes
        // first.
        testApplication();
        // A white background makes any non-white pixel count as ink in inkInRow and in the image
        // comparisons.
        image.fill(Qt::white);
        painter.begin(&image);
        surface.painter = &painter;
        surface.font = testFont(size);
        surface.width = image.width();
        surface.height = image.height();
    }
    // With draw false DrawEquation only measures, filling the record's bounds and offsets without
    // painting. The default position (50, 80) is the origin the expected numbers in the tests are
    // built from.
    EquationRecord draw(const QString& text, bool draw = true, double x = 50, double y = 80) {
        EquationRecord record;
        record.text = text;
        DrawEquation(surface, record, x, y, draw);
        return record;
    }
    // Measuring on the image uses its resolution, the same one the painter draws at.
    QFontMetricsF metrics(double size = 12) { return QFontMetricsF(testFont(size), &image); }
    // Ends the painter so the pixels read are final, then begins it again. Scans columns from up
    // to but not including to in row y, and returns true if any pixel is not pure white.
    bool inkInRow(int y, int from, int to) {
        painter.end();
        bool ink = false;
        for (int x = from; x < to; ++x)
            ink = ink || image.pixel(x, y) != qRgb(255, 255, 255);
        painter.begin(&image);
        return ink;
    }
};

// Built from its two corners, so a comparison checks all four edges of what the equation covered.
QRectF covered(const EquationRecord& r) {
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

// Symbol words match regardless of case, as Alpha and OMEGA show, and sqrt and squareroot give the
// same character. Some numbered forms between & signs also resolve to the listed characters.
TEST(Equation, SymbolWordsDrawTheirSymbolFontCharacters) {
    const struct {
        const char* word;
        char16_t expected;
    } cases[] = {
        {"alpha", u'\u03b1'},     {"Alpha", u'\u03b1'},     {"OMEGA", u'\u03c9'},
        {"theta", u'\u03b8'},     {"phi", u'\u03c6'},       {"sqrt", u'\u221a'},
        {"squareroot", u'\u221a'}, {"triangle", u'\u0394'}, {"angle", u'\u2220'},
        {"congruent", u'\u2245'}, {"copyright", u'\u00a9'}, {"notequal", u'\u2260'},
        {"gequal", u'\u2265'},    {"lequal", u'\u2264'},    {"arrowleft", u'\u2190'},
        {"arrowright", u'\u2192'}, {"&#176&", u'\u00b0'},   {"&#165&", u'\u221e'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(equationSymbol(QString::fromLatin1(c.word)), QChar(c.expected)) << c.word;
    // Plain letters, numbered forms not in the table and layout words such as over and times give
    // a null QChar.
    for (const char* plain : {"x", "&#1234&", "&#17&", "over", "times"})
        EXPECT_TRUE(equationSymbol(QString::fromLatin1(plain)).isNull()) << plain;
}

// Measuring must report exactly the rectangle that drawing covers. The centre offsets are the
// start point minus that rectangle's centre: if the centre were (60, 75), the offsets would be -10
// and 5. Only the drawn canvas may change.
TEST(Equation, MeasuringCoversWhatDrawingCoversAndDrawsNothing) {
    for (const char* text : {"a over b", "a over-noline b", "x super 2 + y sub 2", "alpha crlf beta"}) {
        // Two canvases keep the measuring run's image free of anything the drawing run paints.
        Canvas measured, drawn;
        const EquationRecord m = measured.draw(QString::fromLatin1(text), false);
        const EquationRecord d = drawn.draw(QString::fromLatin1(text), true);
        EXPECT_EQ(covered(m), covered(d)) << text;
        EXPECT_DOUBLE_EQ(m.centreOffsetX, 50 - covered(m).center().x()) << text;
        EXPECT_DOUBLE_EQ(m.centreOffsetY, 80 - covered(m).center().y()) << text;
        // The painter is ended before comparing so all painting has reached the image.
        measured.painter.end();
        QImage white(measured.image.size(), measured.image.format());
        white.fill(Qt::white);
        EXPECT_EQ(measured.image, white) << text;
        drawn.painter.end();
        EXPECT_NE(drawn.image, measured.image) << text;
    }
}

// With line height h the numerator sits above the middle and the denominator below it. Top is 80 +
// h/2 - 1.1h = 80 - 0.6h and bottom is 80 + 1.55h; for h = 14 these are 71.6 and 101.7. The width
// is that of the wider part, bbb.
TEST(Equation, FractionStacksNumeratorOverDenominator) {
    Canvas canvas;
    const QFontMetricsF m = canvas.metrics();
    const double h = m.height();
    const EquationRecord r = canvas.draw(QStringLiteral("a over bbb"));
    EXPECT_NEAR(r.top, 80 + h / 2 - 1.1 * h, 1e-9);
    EXPECT_NEAR(r.bottom, 80 + h / 2 + 0.05 * h + h, 1e-9);
    EXPECT_DOUBLE_EQ(r.right - r.left, m.horizontalAdvance(QStringLiteral("bbb")));
    // The bar lies on row 80 + h/2 truncated, 87 for h = 14. over-noline must leave that row
    // empty.
    const int middle = static_cast<int>(80 + h / 2);
    EXPECT_TRUE(canvas.inkInRow(middle, 50, 50 + 20));
    Canvas noline;
    noline.draw(QStringLiteral("a over-noline bbb"));
    EXPECT_FALSE(noline.inkInRow(middle, 50, 50 + 20));
}

// A superscript raises the top to 80 - 0.3h while the bottom stays at 80 + h. A subscript's bottom
// is 80 + h/2 plus the 8-point line height, the size the script text is measured at. sup behaves
// like super.
TEST(Equation, SuperscriptRisesAndSubscriptDrops) {
    Canvas canvas;
    const double h = canvas.metrics().height();
    const double small = canvas.metrics(8).height();
    const EquationRecord up = canvas.draw(QStringLiteral("x super 2"));
    EXPECT_NEAR(up.top, 80 - 0.3 * h, 1e-9);
    EXPECT_DOUBLE_EQ(up.bottom, 80 + h);
    const EquationRecord down = canvas.draw(QStringLiteral("x sub 2"));
    EXPECT_NEAR(down.bottom, 80 + h / 2 + small, 1e-9);
    EXPECT_NEAR(canvas.draw(QStringLiteral("x sup 2")).top, up.top, 1e-9);
}

// nospace removes the gap between its neighbours, so the right edge is 50 + advance of 5 + advance
// of %. Without it the edge lies one space advance further right.
TEST(Equation, NoSpaceCancelsTheSeparator) {
    Canvas canvas;
    const QFontMetricsF m = canvas.metrics();
    const EquationRecord r = canvas.draw(QStringLiteral("5 nospace %"));
    EXPECT_NEAR(r.right, 50 + m.horizontalAdvance(QStringLiteral("5")) + m.horizontalAdvance(QStringLiteral("%")), 1e-9);
    const EquationRecord spaced = canvas.draw(QStringLiteral("5 %"));
    EXPECT_NEAR(spaced.right - r.right, m.horizontalAdvance(QStringLiteral(" ")), 1e-9);
}

// At 18 points a symbol is drawn at 14 points with its bottom on the 18-point line. Its top is
// therefore 80 + h18 - h14 and its width is alpha's 14-point advance.
TEST(Equation, LargeFontsDrawSymbolsAt14PointsOnTheLine) {
    Canvas canvas(18);
    const double h18 = canvas.metrics(18).height(), h14 = canvas.metrics(14).height();
    const EquationRecord r = canvas.draw(QStringLiteral("alpha"));
    EXPECT_NEAR(r.top, 80 + h18 - h14, 1e-9);
    EXPECT_NEAR(r.bottom, 80 + h18, 1e-9);
    EXPECT_NEAR(r.right - r.left, canvas.metrics(14).horizontalAdvance(QChar(0x03b1)), 1e-9);
}

// After crlf the second line starts again at the start X of 30, and two lines of height h put the
// bottom at 40 + 2h.
TEST(Equation, LineBreakReturnsToTheStartX) {
    Canvas canvas;
    const double h = canvas.metrics().height();
    const EquationRecord r = canvas.draw(QStringLiteral("wide_word crlf b"), true, 30, 40);
    EXPECT_EQ(r.startX, 30);
    EXPECT_EQ(r.left, 30);
    EXPECT_NEAR(r.bottom, 40 + 2 * h, 1e-9);
}

// Style and size words change surface.font and stay in effect after the call. The literal gives
// two backslashes then 16, a size word for 16 points. {normal} clears bold but leaves the size at
// 16.
TEST(Equation, StyleSwitchesAndSizeLastToTheEnd) {
    Canvas canvas;
    canvas.draw(QStringLiteral("{bold} {italic} a \\\\16 b"));
    EXPECT_TRUE(canvas.surface.font.bold());
    EXPECT_TRUE(canvas.surface.font.italic());
    EXPECT_EQ(canvas.surface.font.pointSizeF(), 16);
    canvas.draw(QStringLiteral("{normal} c"));
    EXPECT_FALSE(canvas.surface.font.bold());
    EXPECT_EQ(canvas.surface.font.pointSizeF(), 16);
}

// The expected width is the sum of single-character advances of shown. For 90 deg that is 9, 0 and
// the degree sign with no gap between. times and divide keep a leading space, space and ~ add one,
// and cents adds nothing after a.
TEST(Equation, KeywordsDrawTheirCharacters) {
    const struct {
        const char* text;
        const char16_t* shown; // what the same width takes as plain text
    } cases[] = {
        {"90 deg", u"90\u00b0"},          {"a therefore", u"a\u2234"},
        {"1 plusminus", u"1\u00b1"},      {"1 +/-", u"1\u00b1"},
        {"2 times", u"2 \u00d7"},         {"6 divide", u"6 \u00f7"},
        {"a space", u"a "},               {"a ~", u"a "},
        {"a cents", u"a"},
    };
    for (const auto& c : cases) {
        Canvas canvas;
        const EquationRecord r = canvas.draw(QString::fromLatin1(c.text), false);
        const QString shown = QString::fromUtf16(c.shown);
        double expected = 0;
        for (QChar ch : shown)
            expected += canvas.metrics().horizontalAdvance(ch);
        EXPECT_NEAR(r.right - r.left, expected, 1e-9) << c.text;
    }
}

} // namespace
} // namespace velmora::render
