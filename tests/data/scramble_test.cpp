/*
 * Tests the two byte scrambles. The field scramble stores a marker byte that carries the shift,
 * then the text lowered by that shift, then the last two stored bytes repeated, and escapes any
 * byte that would become a blank. The keyed scramble raises the key and the text by a shift and
 * puts a filler byte after each stored byte. Round trips run over fixed, exhaustive and seeded
 * random inputs, beside the edge rules: blank-only and zero-led texts, refused shifts, highest
 * codes, and garbage that must decode without failing or growing.
 */
#include "data/scramble.h"
#include "data/scramble_constants.h"

#include <gtest/gtest.h>
#include <random>

using namespace velmora::data;

namespace {

// Builds bytes from integer codes so that 0 and codes above 127 can be written without escapes.
QByteArray bytesOf(std::initializer_list<int> codes) {
    QByteArray out;
    for (int c : codes)
        out.append(static_cast<char>(c));
    return out;
}

// A text of random codes lo..hi whose first and last byte are not blanks (scrambling trims).
QByteArray randomText(std::mt19937& engine, int length, int lo, int hi) {
    std::uniform_int_distribution<int> code(lo, hi);
    QByteArray text;
    for (int i = 0; i < length; ++i)
        text.append(static_cast<char>(code(engine)));
    // Only the ends are replaced, so inner blanks stay and the scramble has to escape them.
    if (text.front() == ' ') text.front() = 'x';
    if (text.back() == ' ') text.back() = 'y';
    return text;
}

} // namespace

TEST(FieldScramble, OneCharacterGivesFourWithTheLastTwoRepeated) {
    const auto stored = scrambleFieldWithShift("A", 3);
    ASSERT_TRUE(stored);
    // At shift 3: the marker FieldMarkerBase + 3, then 'A' - 3, then those two bytes again, four
    // bytes in all.
    EXPECT_EQ(*stored, bytesOf({FieldMarkerBase + 3, 'A' - 3, FieldMarkerBase + 3, 'A' - 3}));
    EXPECT_EQ(unscrambleField(*stored), "A");
}

TEST(FieldScramble, StoredFormIsTextLengthPlusThree) {
    const auto stored = scrambleField("Hello world");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 11 + 3);
    // The final two bytes equal the two before them.
    EXPECT_EQ(stored->right(2), stored->mid(stored->size() - 4, 2));
}

TEST(FieldScramble, BlankIsStoredAsEscapeAndComesBack) {
    // 'A' - 33 ... a shift of 1 turns '!' (33) into a blank; it must be stored as the escape code.
    const auto stored = scrambleFieldWithShift("a ! b", 1);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->contains(' '));
    // Exactly one escape: at shift 1 only the '!' lands on a blank, while the text's own spaces
    // land on 31.
    EXPECT_EQ(stored->count(static_cast<char>(BlankEscapeCode)), 1);
    EXPECT_EQ(unscrambleField(*stored), "a ! b");
    // Fifty seeds try varied shifts; no stored form may contain a blank, whatever shift is drawn.
    for (int seed = 0; seed < 50; ++seed) {
        ScrambleRandom random(seed);
        const auto any = scrambleField("two words here", random);
        ASSERT_TRUE(any);
        EXPECT_FALSE(any->contains(' '));
        EXPECT_EQ(unscrambleField(*any), "two words here");
    }
}

TEST(FieldScramble, UnscrambleGivesEmptyForBlankZeroAndShortForms) {
    // Empty, all blanks, a leading zero byte, all zeros, and blanks followed by a zero all decode
    // to empty.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray(20, ' '),
        bytesOf({0, FieldMarkerBase + 2, 'x', 'y', 'z'}),
        QByteArray(10, '\0'),
        QByteArray(QByteArray("   ") + bytesOf({0}) + "abc"),
    };
    for (const QByteArray& stored : cases)
        EXPECT_EQ(unscrambleField(stored), QByteArray()) << stored.toHex().constData();
}

TEST(FieldScramble, TrailingPaddingIsIgnored) {
    const auto stored = scrambleField("padded");
    ASSERT_TRUE(stored);
    // Blank padding after the stored form, as in a fixed-width field, is ignored.
    EXPECT_EQ(unscrambleField(QByteArray(*stored + QByteArray(40, ' '))), "padded");
}

// Blanks are trimmed in blocks of eight and one by one: every mix of lengths gives what a
// byte-by-byte trim gives.
TEST(FieldScramble, TrimRemovesExactlyTheOuterBlanks) {
    for (int lead = 0; lead < 20; ++lead)
        for (const QByteArray& core :
             {QByteArray(), QByteArray("a"), QByteArray("a b"), QByteArray("ab  x  cd")})
            for (int trail : {0, 1, 7, 8, 9, 17, 1300}) {
                const QByteArray padded = QByteArray(lead, ' ') + core + QByteArray(trail, ' ');
                EXPECT_EQ(trimBlanks(padded), core) << lead << ' ' << trail;
            }
}

// The empty check without decoding agrees with the decoded text on stored forms, padding and
// garbage.
TEST(FieldScramble, EmptyCheckAgreesWithTheDecodedText) {
    std::mt19937 engine(3);
    std::vector<QByteArray> forms = {QByteArray(), QByteArray(30, ' '), QByteArray(4, '\0')};
    for (const char* text : {"a", "0", "two words", "x"})
        forms.push_back(*scrambleField(text) + QByteArray(400, ' '));
    // Escape codes after a shift-1 marker, so the check must treat escapes as it treats blanks.
    forms.push_back(bytesOf({FieldMarkerBase + 1, BlankEscapeCode, BlankEscapeCode, 'q', 'q'}));
    // Decoding raises by the shift, so these bytes decode to blanks (29 + 3 = 32) although none of
    // them is a blank.
    forms.push_back(bytesOf({FieldMarkerBase + 3, 29, 29, 29, 29}));
    forms.push_back(QByteArray(3, ' ') + *scrambleField("a"));
    forms.push_back(QByteArray(9, ' ') + bytesOf({FieldMarkerBase + 2, 'q', ' ', 'q', 'q'}));
    forms.push_back(bytesOf({FieldMarkerBase + 2, 'q', 'q', ' ', 'q'}));
    forms.push_back(bytesOf({FieldMarkerBase + 2, 'q', 'q', 'q'}));
    // 200 random forms of 3 to 11 bytes.
    for (int i = 0; i < 200; ++i)
        forms.push_back(randomText(engine, 3 + i % 9, 1, 255));
    for (const QByteArray& stored : forms)
        EXPECT_EQ(unscramblesToEmpty(stored), unscrambleField(stored).isEmpty())
            << stored.toHex().constData();
}

// A fixed text's forms come out as scrambleField gives them from the same random numbers.
TEST(FieldScramble, FixedTextFormsAreDrawnAsScrambleFieldDrawsThem) {
    for (const QByteArray& text : {QByteArray("0"), QByteArray("1"), bytesOf({5, 'x'}),
                                   QByteArray("  "), bytesOf({0, 'z'})}) {
        // One prepared text has to give, draw after draw, the forms scrambleField gives from a
        // generator with the same seed.
        const FixedFieldScramble fixed(text);
        ScrambleRandom a(9);
        ScrambleRandom b(9);
        for (int draw = 0; draw < 30; ++draw)
            EXPECT_EQ(fixed.draw(a), *scrambleField(text, b)) << text.toHex().constData();
        // Equal next numbers show both used up the same count of draws.
        EXPECT_EQ(a.below(1000), b.below(1000)) << "both took as many numbers";
    }
}

TEST(FieldScramble, EmptyAndByteZeroTextsAreStoredAsTheyAre) {
    // A text of only blanks is stored as empty, and one starting with byte 0 is returned
    // unchanged.
    EXPECT_EQ(scrambleField("   "), QByteArray());
    const QByteArray zeroFirst = bytesOf({0, 'a', 'b'});
    EXPECT_EQ(scrambleField(zeroFirst), zeroFirst);
}

TEST(FieldScramble, LowControlCodeLimitsTheShift) {
    // Code 2 can be lowered by 1 or 2 only: every choice must still round-trip.
    const QByteArray text = bytesOf({'a', 2, 'b'});
    // A shift may lower a code to 0 but not below, so code 2 allows shifts up to 2.
    EXPECT_TRUE(isValidFieldShift(text, 2));
    EXPECT_FALSE(isValidFieldShift(text, 3));
    EXPECT_FALSE(scrambleFieldWithShift(text, 3));
    for (int seed = 0; seed < 40; ++seed) {
        ScrambleRandom random(seed);
        const auto stored = scrambleField(text, random);
        ASSERT_TRUE(stored);
        // The marker's distance from FieldMarkerBase is the shift that was drawn.
        const int shift = static_cast<std::uint8_t>(stored->at(0)) - FieldMarkerBase;
        EXPECT_LE(shift, 2);
        EXPECT_EQ(unscrambleField(*stored), text);
    }
}

TEST(FieldScramble, ByteZeroInsideTheTextCannotBeStored) {
    // A zero byte after the first cannot be stored, so no value is returned.
    EXPECT_FALSE(scrambleField(bytesOf({'a', 0, 'b'})));
}

TEST(FieldScramble, EveryByteFromOneTo255RoundTripsWithEveryValidShift) {
    QByteArray all;
    for (int c = 1; c <= 255; ++c)
        all.append(static_cast<char>(c));
    // x and y at the ends keep trimming from touching the codes under check.
    const QByteArray text = QByteArray("x" + all + "y");
    for (int shift = MinShift; shift <= MaxShift; ++shift) {
        const auto stored = scrambleFieldWithShift(text, shift);
        // Code 1 allows only shift 1; every larger shift would lower it below 0.
        if (shift > 1) {
            EXPECT_FALSE(stored) << "code 1 cannot be lowered by " << shift;
            continue;
        }
        ASSERT_TRUE(stored);
        EXPECT_EQ(unscrambleField(*stored), text);
    }
    // Without the lowest codes every shift works.
    const QByteArray high = QByteArray("x" + all.mid(MaxShift) + "y");
    for (int shift = MinShift; shift <= MaxShift; ++shift) {
        const auto stored = scrambleFieldWithShift(high, shift);
        ASSERT_TRUE(stored) << shift;
        EXPECT_FALSE(stored->contains(' '));
        EXPECT_EQ(unscrambleField(*stored), high) << shift;
    }
}

TEST(FieldScramble, RandomTextsRoundTrip) {
    std::mt19937 engine(7);
    ScrambleRandom random(11);
    for (int i = 0; i < 2000; ++i) {
        const QByteArray text = randomText(engine, 1 + i % 60, 1, 255);
        const auto stored = scrambleField(text, random);
        ASSERT_TRUE(stored) << text.toHex().constData();
        ASSERT_EQ(unscrambleField(*stored), text) << text.toHex().constData();
    }
}

TEST(FieldScramble, SeededSourceGivesTheSameForm) {
    // Reseeding the shared source repeats the same draws, so the stored form repeats.
    seedScrambleRandom(42);
    const auto first = scrambleField("same text");
    seedScrambleRandom(42);
    const auto second = scrambleField("same text");
    EXPECT_EQ(first, second);
}

TEST(FieldScramble, CodePageTextRoundTrips) {
    const QString text = QStringLiteral("Caf\u00e9 \u20ac5 \u00ff");
    const auto stored = scrambleFieldText(text);
    ASSERT_TRUE(stored);
    EXPECT_EQ(unscrambleFieldText(*stored), text);
    // A character with no single-byte code cannot be scrambled.
    EXPECT_FALSE(scrambleFieldText(QStringLiteral("\u4e2d")));
}

TEST(KeyedScramble, LayoutHasMarkerFillersAndShiftedKeyAndText) {
    ScrambleRandom fillers(3);
    // At shift 4: the marker, key and text bytes, each followed by a filler, give 2 * 3 + 2 = 8
    // bytes, with key and text raised by 4 at even positions.
    const auto stored = scrambleKeyedWithShift("Hi", "k", 4, fillers);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 2 * 3 + 2);
    EXPECT_EQ(static_cast<std::uint8_t>(stored->at(0)), KeyedMarkerBase + 4);
    EXPECT_EQ(stored->at(2), 'k' + 4);
    EXPECT_EQ(stored->at(4), 'H' + 4);
    EXPECT_EQ(stored->at(6), 'i' + 4);
    // Every odd position holds a filler within FillerFirstCode..FillerLastCode.
    for (int i = 1; i < stored->size(); i += 2) {
        const int code = static_cast<std::uint8_t>(stored->at(i));
        EXPECT_GE(code, FillerFirstCode);
        EXPECT_LE(code, FillerLastCode);
    }
}

TEST(KeyedScramble, KeyChecks) {
    struct Case {
        const char* text;
        const char* key;
        const char* decryptKey;
        QByteArray expected;
    } cases[] = {
        {"secret text", "pw", "pw", "secret text"},
        {"secret text", "pw", "px", InvalidDecryptKeyText},
        {"secret text", "pw", "pwx", InvalidDecryptKeyText},
        {"secret text", "pw", "", "pwsecret text"}, // an empty key always passes
        {"  trimmed  ", "k", "k", "trimmed"},
        {"with blanks", "a key", "a key", "with blanks"},
        {"x", "a very long key longer than the text", "a very long key longer than the text", "x"},
        {"x", "a very long key", "a very long kez", InvalidDecryptKeyText},
    };
    // A wrong key, or a longer one, gives InvalidDecryptKeyText. An empty key skips the check and
    // returns the key and text together. The text's outer blanks are trimmed, while blanks inside
    // the key are kept.
    for (const Case& c : cases) {
        // The same seed for each case keeps the results independent of case order.
        ScrambleRandom random(5);
        const auto stored = scrambleKeyed(c.text, c.key, random);
        ASSERT_TRUE(stored) << c.text;
        EXPECT_FALSE(stored->contains(' '));
        EXPECT_EQ(unscrambleKeyed(*stored, c.decryptKey), c.expected) << c.text << " / " << c.key;
    }
}

TEST(KeyedScramble, EmptyAndZeroInputs) {
    // Blank-only and zero-led inputs follow the field rules; decoding empty, blank or zero-led
    // bytes gives empty.
    EXPECT_EQ(scrambleKeyed("   ", "k"), QByteArray());
    EXPECT_EQ(scrambleKeyed(bytesOf({0, 'a'}), "k"), bytesOf({0, 'a'}));
    EXPECT_EQ(unscrambleKeyed("", "k"), QByteArray());
    EXPECT_EQ(unscrambleKeyed("    ", "k"), QByteArray());
    EXPECT_EQ(unscrambleKeyed(bytesOf({0, 'a', 'b'}), "k"), QByteArray());
}

TEST(KeyedScramble, CodeThatWouldLandOnTheEscapeIsNeverGivenThatShift) {
    // 250 raised by 5 is the escape code: it would come back as 32 - 5. That shift is never used.
    const QByteArray text = bytesOf({'a', 250, 'b'});
    // At shift 5, 250 would land on the escape code, so that shift is refused outright and never
    // drawn by scrambleKeyed.
    EXPECT_FALSE(isValidKeyedShift(text, 5));
    EXPECT_FALSE(scrambleKeyedWithShift(text, "", 5, scrambleRandom()));
    for (int seed = 0; seed < 60; ++seed) {
        ScrambleRandom random(seed);
        const auto stored = scrambleKeyed(text, "key", random);
        ASSERT_TRUE(stored);
        EXPECT_EQ(unscrambleKeyed(*stored, "key"), text) << seed;
    }
}

TEST(KeyedScramble, HighestCodesCannotBeStored) {
    // Codes 254 and 255 are refused in the text and in the key, while 253 is accepted.
    EXPECT_FALSE(scrambleKeyed(bytesOf({'a', 254}), "k"));
    EXPECT_FALSE(scrambleKeyed(bytesOf({'a', 255}), "k"));
    EXPECT_FALSE(scrambleKeyed("text", bytesOf({255})));
    EXPECT_TRUE(scrambleKeyed(bytesOf({'a', 253}), "k"));
}

TEST(KeyedScramble, RandomTextsRoundTrip) {
    std::mt19937 engine(9);
    ScrambleRandom random(13);
    for (int i = 0; i < 2000; ++i) {
        const QByteArray text = randomText(engine, 1 + i % 40, 1, 253);
        // Every third case has an empty key, and codes stay within 1..253, the storable range.
        const QByteArray key = i % 3 == 0 ? QByteArray() : randomText(engine, 1 + i % 7, 1, 253);
        const auto stored = scrambleKeyed(text, key, random);
        ASSERT_TRUE(stored) << text.toHex().constData();
        ASSERT_EQ(unscrambleKeyed(*stored, key), text) << text.toHex().constData();
    }
}

TEST(KeyedScramble, CodePageTextRoundTrips) {
    const auto stored =
        scrambleKeyedText(QStringLiteral("na\u00efve \u00a3"), QStringLiteral("k\u00e9y"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(unscrambleKeyedText(*stored, QStringLiteral("k\u00e9y")),
              QStringLiteral("na\u00efve \u00a3"));
    // A different key yields the invalid-key text as a QString.
    EXPECT_EQ(unscrambleKeyedText(*stored, QStringLiteral("key")),
              QString::fromLatin1(InvalidDecryptKeyText));
}

TEST(Scramble, GarbageNeverFails) {
    std::mt19937 engine(1);
    std::uniform_int_distribution<int> code(0, 255);
    for (int i = 0; i < 3000; ++i) {
        QByteArray garbage;
        for (int n = i % 50; n > 0; --n)
            garbage.append(static_cast<char>(code(engine)));
        // Decoding never yields more bytes than it was given, except the fixed invalid-key text.
        EXPECT_LE(unscrambleField(garbage).size(), garbage.size());
        const QByteArray keyed = unscrambleKeyed(garbage, "key");
        EXPECT_TRUE(keyed == InvalidDecryptKeyText || keyed.size() <= garbage.size());
        EXPECT_LE(unscrambleKeyed(garbage, "").size(), garbage.size());
    }
}
