/*
 * Tests two font helpers. symbolFontToUnicode turns symbol-font codes into the characters they
 * draw (a → α, p → π, 0xB3 → ≥) and leaves digits and + unchanged. registerWindowsFonts must add
 * Tahoma, and common Windows family names must then resolve to a font other than the DejaVu Sans
 * fallback.
 */
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(Fonts, SymbolCodesBecomeTheCharactersTheyDraw) {
    EXPECT_EQ(symbolFontToUnicode(QStringLiteral("abp")), QStringLiteral(u"\u03b1\u03b2\u03c0"));
    EXPECT_EQ(symbolFontToUnicode(QStringLiteral("1+2")), QStringLiteral("1+2"));
    EXPECT_EQ(symbolFontToUnicode(QString(QChar(0xB3))), QStringLiteral(u"\u2265"));
}

TEST(Fonts, WindowsFontNamesResolveToInstalledFonts) {
    int argc = 1;
    char name[] = "fonts_test";
    char* argv[] = {name, nullptr};
    // The font database and QFontInfo need a GUI application object to exist first.
    QGuiApplication app(argc, argv);
    const QStringList added = registerWindowsFonts();
    EXPECT_TRUE(added.contains(QStringLiteral("Tahoma"))) << added.join(u',').toStdString();
    for (const char* family : {"Tahoma", "Arial", "Times New Roman", "Courier New"}) {
        const QFontInfo info(QFont(QString::fromLatin1(family), 10));
        // Getting DejaVu Sans back would mean the family name fell through to the fallback.
        EXPECT_NE(info.family(), QStringLiteral("DejaVu Sans")) << family;
    }
}

} // namespace
} // namespace velmora
