// Bad input: every case lays out or draws to the end, without a crash or a hang.
#include "layout_helpers.h"
#include "render/equation.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace velmora::render {
namespace {

// Joins piece to itself times times, to build deep or wide markup.
QString repeated(const QString& piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(BadInput, HtmlThatDoesNotCloseOrNestStillLaysOut) {
    const struct {
        const char* name;
        QString html;
    } cases[] = {
        {"unclosed", QStringLiteral("<b><i><table><tr><td>a<td>b<ul><li>c<font size=99>d")},
        {"misnested", QStringLiteral("<b>x<i>y</b>z</i></td></tr></table></ul></font>w")},
        {"deep", repeated(QStringLiteral("<table><tr><td><blockquote><ol><li>"), 500) + QStringLiteral("end")},
        {"wide", QStringLiteral("<table border=1>") + repeated(QStringLiteral("<td>c</td>"), 1000) +
                     QStringLiteral("</table>after")},
        {"wide rows", QStringLiteral("<table border=1><tr>") + repeated(QStringLiteral("<td>c</td>"), 1000) +
                          QStringLiteral("</tr><tr><td colspan=99999>x</td></tr></table>after")},
        {"broken attributes", QStringLiteral("<font size=abc color='#zz><table width=%% cellpadding=-5 "
                                             "border=99999999999><tr><td width=1e308>x")},
        {"lost picture", QStringLiteral("<img src=missing.png alt=gone><img><body background=none.gif>")},
    };
    // Every picture loads as a null image, so missing pictures are handled without reading files.
    HtmlLayoutOptions options = testOptions();
    options.loadImage = [](const QString&) { return QImage(); };
    for (const auto& c : cases) {
        // Each case must yield at least one box and a finite bottom, even when tags are left open
        // or nested wrongly.
        const HtmlLayout layout = layOut(c.html, options);
        EXPECT_FALSE(layout.boxes.isEmpty()) << c.name;
        EXPECT_TRUE(std::isfinite(layout.bottom)) << c.name;
    }
}

TEST(BadInput, EquationsWithUnbalancedOrDeepMarkupDrawToTheEnd) {
    testApplication();
    QImage image(200, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    // Equations draw into a 200×100 image with a fixed font.
    EquationSurface surface;
    surface.painter = &painter;
    surface.font = QFont(QStringLiteral("DejaVu Sans"), 12);
    const QString cases[] = {
        QStringLiteral("{ { {italic x } }} } {bold"),
        repeated(QStringLiteral("{ "), 500) + QStringLiteral("x") + repeated(QStringLiteral(" }"), 500),
        repeated(QStringLiteral("a over "), 500) + QStringLiteral("b"),
        repeated(QStringLiteral("x sub "), 500),
        QStringLiteral("over sub super over-noline"),
        QStringLiteral("\\\\ \\\\x9 \\\\00 \\\\99999 crlf crlf &#999& &#12"),
    };
    // Each text is drawn at (10, 10) into a fresh record. The box the draw leaves in the record
    // must not have left past right or top below bottom.
    for (const QString& text : cases) {
        EquationRecord record;
        record.text = text;
        DrawEquation(surface, record, 10, 10, true);
        EXPECT_LE(record.left, record.right) << text.left(40).toStdString();
        EXPECT_LE(record.top, record.bottom) << text.left(40).toStdString();
    }
}

} // namespace
} // namespace velmora::render
