/*
 * Tests the single-byte code page conversion. Each byte 0–255 maps to one character and back;
 * Windows characters follow the usual map (0x80 → €, 0x92 → ’), and undefined bytes such as 0x81
 * map to the same-numbered control character. toAnsi reports the index of the first character it
 * cannot hold, or -1 when all fit, and writes ? in place of such characters.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(CodePage, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = fromAnsi(all);
    ASSERT_EQ(text.size(), 256);
    qsizetype bad = 0;
    EXPECT_EQ(toAnsi(text, &bad), all);
    EXPECT_EQ(bad, -1);
}

TEST(CodePage, MapsTheWindowsCharactersAndTheUndefinedBytes) {
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    const Case cases[] = {{0x80, 0x20AC}, {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F},
                          {0x90, 0x0090}, {0x9D, 0x009D}, {0x92, 0x2019}, {0x9F, 0x0178},
                          {0xE9, 0x00E9}, {0x41, 0x0041}};
    for (const Case& c : cases) {
        EXPECT_EQ(ansiToUnicode(c.byte), c.unicode) << int(c.byte);
        EXPECT_EQ(unicodeToAnsi(c.unicode), c.byte) << int(c.byte);
    }
}

TEST(CodePage, NamesTheFirstCharacterItCannotHold) {
    qsizetype bad = 0;
    // Index 2 is 中, the first that does not fit. It and the emoji, two UTF-16 units, each become
    // one ?.
    const QByteArray bytes = toAnsi(u"a\u00e9\u4e2d\U0001F600b", &bad);
    EXPECT_EQ(bad, 2);
    EXPECT_EQ(bytes, QByteArray("a\xe9??b"));
    EXPECT_FALSE(isAnsiRepresentable(u"\u0100"));
    EXPECT_TRUE(isAnsiRepresentable(u"\u20ac caf\u00e9"));
}

} // namespace
} // namespace velmora
