#pragma once
// The two text scramblers of the package files.
//
// Field scrambling (every text field of the question, test definition and roster records):
//   marker (FieldMarkerBase + s), every character lowered by the shift s (a resulting blank is
//   stored as BlankEscapeCode), then the last two characters so far repeated. A text of n
//   characters becomes n + 3 bytes.
// Keyed scrambling (the script's Encrypt/Decrypt): marker (KeyedMarkerBase + s), a filler, then
//   for every character of key + text: the character raised by s (blank stored as
//   BlankEscapeCode) followed by a random filler.
//
// Both work on single-byte codes. Only shifts 1 to 9 for which every character stays storable
// and decodes back to itself are chosen; when no shift works the result is empty (std::nullopt),
// the invalid-argument case:
//   - field: never for texts of codes 1 to 255 (a code lowered by s never reaches 255, and a code
//     below 9 limits the shift to at most that code);
//   - keyed: key + text holding a code 254 or 255 (raised by at least 1 it would reach the escape
//     code or leave the byte range).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::data {

// Random numbers for shifts and fillers. The process-wide source is seeded from the system;
// tests seed it (or pass their own) to get fixed stored forms.
class ScrambleRandom {
public:
    ScrambleRandom();
    explicit ScrambleRandom(std::uint32_t seed) : engine_(seed) {}
    void seed(std::uint32_t seed) { engine_.seed(seed); }
    // A whole number from 0 to count - 1.
    int below(int count);

private:
    std::mt19937 engine_;
};

ScrambleRandom& scrambleRandom();
void seedScrambleRandom(std::uint32_t seed);

// The text a keyed unscramble gives for a wrong key.
inline constexpr char InvalidDecryptKeyText[] = "[Invalid decrypt key provided]";

// Leading and trailing blanks (code 32 only) removed.
QByteArrayView trimBlanks(QByteArrayView bytes);

// True when every character of text lowered by shift is storable and decodes back to itself.
bool isValidFieldShift(QByteArrayView text, int shift);
// True when every character of keyAndText raised by shift is storable and decodes back to itself.
bool isValidKeyedShift(QByteArrayView keyAndText, int shift);

// Stored form of a field text (trimmed first); empty for an empty text; the text unchanged
// when its first byte is 0; nullopt when no shift can store it.
std::optional<QByteArray> scrambleField(QByteArrayView text,
                                        ScrambleRandom& random = scrambleRandom());
// The same with a given shift; nullopt when that shift cannot store the text.
std::optional<QByteArray> scrambleFieldWithShift(QByteArrayView text, int shift);
// Text of a stored field form: empty for a blank form or one whose first byte is 0. Garbage
// gives some text, never a failure.
QByteArray unscrambleField(QByteArrayView stored);

// The same text decoded into buffer (reused from call to call): a view into buffer.
std::string_view unscrambleFieldInto(QByteArrayView stored, std::string& buffer);

// True when the stored field form unscrambles to an empty text, without building the text.
bool unscramblesToEmpty(QByteArrayView stored);

// The stored forms of one fixed text, drawn exactly as scrambleField would draw them (the same
// numbers taken from random, the same forms) without building them anew every time.
class FixedFieldScramble {
public:
    // text: a text every shift cannot refuse at once (scrambleField gives a form for it).
    explicit FixedFieldScramble(QByteArrayView text);
    QByteArrayView draw(ScrambleRandom& random = scrambleRandom()) const;

private:
    QByteArray unscrambled_;        // stored as it is (empty, or first byte 0): no draw
    std::vector<QByteArray> forms_; // one per valid shift, lowest first
};

// Stored form of text with key (text trimmed first); empty for an empty text; the text unchanged
// when its first byte is 0; nullopt when no shift can store key + text.
std::optional<QByteArray> scrambleKeyed(QByteArrayView text, QByteArrayView key,
                                        ScrambleRandom& random = scrambleRandom());
std::optional<QByteArray> scrambleKeyedWithShift(QByteArrayView text, QByteArrayView key, int shift,
                                                 ScrambleRandom& fillers);
// Text of a keyed form, or InvalidDecryptKeyText when the key does not match. An empty key
// always matches.
QByteArray unscrambleKeyed(QByteArrayView stored, QByteArrayView key);

// Code-page text versions (Windows-1252 at the boundary). The scramble ones give nullopt also
// when the text holds a character the code page cannot hold.
std::optional<QByteArray> scrambleFieldText(const QString& text,
                                            ScrambleRandom& random = scrambleRandom());
QString unscrambleFieldText(QByteArrayView stored);
std::optional<QString> scrambleKeyedText(const QString& text, const QString& key,
                                         ScrambleRandom& random = scrambleRandom());
QString unscrambleKeyedText(const QString& stored, const QString& key);

} // namespace velmora::data
