/*
 * Implements the two single-byte text scramblers and the random source they draw from. Field
 * scrambling lowers every byte by a shift and stores a resulting blank as the escape code. It puts
 * a marker byte in front and repeats the last two bytes at the end, and decoding reads the shift
 * back from the marker, so no key is needed. Keyed scrambling raises key plus text by the shift
 * and puts a random filler after every byte; decoding checks the key after undoing the shift.
 * Shifts are drawn only among those the validity checks accept, and the QString versions convert
 * through the code-page helpers.
 */
#include "data/scramble.h"

#include "data/scramble_constants.h"
#include "platform/codepage.h"

#include <cstring>
#include <vector>

namespace velmora::data {

namespace {

std::uint8_t byteAt(QByteArrayView bytes, qsizetype i) {
    return static_cast<std::uint8_t>(bytes[i]);
}

char toChar(int code) {
    return static_cast<char>(static_cast<std::uint8_t>(code & 0xFF));
}

// Lists the accepted shifts from MinShift to MaxShift, lowest first; FixedFieldScramble depends on
// this order matching chooseShift's draw.
template <typename IsValid> std::vector<int> validShifts(IsValid isValid) {
    std::vector<int> valid;
    for (int s = MinShift; s <= MaxShift; ++s)
        if (isValid(s)) valid.push_back(s);
    return valid;
}

// One number of random picks among the valid shifts.
template <typename Choices> const auto& pick(const Choices& choices, ScrambleRandom& random) {
    // Exactly one call to below per pick, so a draw over the valid shifts and a draw over
    // FixedFieldScramble's forms take the same number and land on the same index.
    return choices[static_cast<std::size_t>(random.below(static_cast<int>(choices.size())))];
}

template <typename IsValid>
std::optional<int> chooseShift(ScrambleRandom& random, IsValid isValid) {
    const std::vector<int> valid = validShifts(isValid);
    // With no valid shift, no random number is taken.
    if (valid.empty()) return std::nullopt;
    return pick(valid, random);
}

// The character a stored field code decodes to.
char decodedFieldCode(int code, int shift) {
    // The escape byte replaces a lowered code equal to BlankCode, so it decodes to BlankCode +
    // shift; any other code just gets the shift added back.
    return toChar(code == BlankEscapeCode ? shift + BlankCode : code + shift);
}

char filler(ScrambleRandom& random) {
    // Each filler takes one random number and lies evenly from FillerFirstCode to FillerLastCode
    // inclusive.
    return toChar(FillerFirstCode + random.below(FillerLastCode - FillerFirstCode + 1));
}

std::uint64_t loadEight(const char* bytes) {
    std::uint64_t word;
    // memcpy reads the eight bytes with no alignment requirement on the source.
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The byte a shifted code is stored as.
char storedCode(int shifted) {
    // A shifted code equal to BlankCode is stored as the escape, so no code byte of the stored
    // form is a blank that trimBlanks could cut from its ends.
    return toChar(shifted == BlankCode ? BlankEscapeCode : shifted);
}

} // namespace

ScrambleRandom::ScrambleRandom() : engine_(std::random_device{}()) {}

int ScrambleRandom::below(int count) {
    // A count of 0 or 1 draws nothing from the engine, so a single valid shift leaves the random
    // sequence untouched.
    if (count <= 1) return 0;
    return std::uniform_int_distribution<int>(0, count - 1)(engine_);
}

ScrambleRandom& scrambleRandom() {
    // Function-local static: created on first use and shared by every default argument.
    static ScrambleRandom random;
    return random;
}

void seedScrambleRandom(std::uint32_t seed) {
    scrambleRandom().seed(seed);
}

QByteArrayView trimBlanks(QByteArrayView bytes) {
    // Fields are padded with up to thousands of blanks: the padding is skipped eight bytes at a
    // time.
    constexpr std::uint64_t eightBlanks = 0x2020202020202020u;
    const char* data = bytes.data();
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    // For "ab" followed by 18 blanks, two eight-byte steps bring end from 20 to 4, and two single
    // steps bring it to 2.
    while (end - begin >= 8 && loadEight(data + end - 8) == eightBlanks)
        end -= 8;
    while (end > begin && data[end - 1] == ' ')
        --end;
    // The front is trimmed against the already reduced end, so begin never passes end.
    while (end - begin >= 8 && loadEight(data + begin) == eightBlanks)
        begin += 8;
    while (begin < end && data[begin] == ' ')
        ++begin;
    return bytes.sliced(begin, end - begin);
}

bool isValidFieldShift(QByteArrayView text, int shift) {
    if (shift < MinShift || shift > MaxShift) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int shifted = byteAt(text, i) - shift;
        // Lowering must not go below 0 nor land on the escape code, which would decode to
        // BlankCode + shift instead of this byte.
        if (shifted < 0 || shifted == BlankEscapeCode) return false;
    }
    return true;
}

bool isValidKeyedShift(QByteArrayView keyAndText, int shift) {
    if (shift < MinShift || shift > MaxShift) return false;
    for (qsizetype i = 0; i < keyAndText.size(); ++i) {
        const int shifted = byteAt(keyAndText, i) + shift;
        // Raising must stay within a byte and must not land on the escape code.
        if (shifted > 255 || shifted == BlankEscapeCode) return false;
    }
    return true;
}

std::optional<QByteArray> scrambleFieldWithShift(QByteArrayView text, int shift) {
    const QByteArrayView trimmed = trimBlanks(text);
    if (trimmed.isEmpty()) return QByteArray();
    // A text whose first byte is 0 is returned trimmed but unscrambled; unscrambleField gives
    // empty text for such a form.
    if (trimmed[0] == '\0') return trimmed.toByteArray();
    if (!isValidFieldShift(trimmed, shift)) return std::nullopt;
    QByteArray stored;
    stored.reserve(trimmed.size() + 3);
    stored.append(toChar(FieldMarkerBase + shift));
    for (qsizetype i = 0; i < trimmed.size(); ++i)
        stored.append(storedCode(byteAt(trimmed, i) - shift));
    // The repeated pair is whatever the last two bytes are, for one character the marker and its
    // code; decoding skips these two and reads only size - 3 codes after the marker.
    stored.append(stored.right(2));
    return stored;
}

std::optional<QByteArray> scrambleField(QByteArrayView text, ScrambleRandom& random) {
    const QByteArrayView trimmed = trimBlanks(text);
    // Empty and 0-led texts return before a shift is chosen, so no random number is drawn for
    // them.
    if (trimmed.isEmpty() || trimmed[0] == '\0') return trimmed.toByteArray();
    const auto shift = chooseShift(random, [&](int s) { return isValidFieldShift(trimmed, s); });
    if (!shift) return std::nullopt;
    return scrambleFieldWithShift(trimmed, *shift);
}

// The characters a trimmed stored form (at least 3 bytes, first byte not 0) stands for, before
// the blanks are trimmed: size - 3 of them written to out.
namespace {

std::uint8_t decodedByte(std::uint8_t code, std::uint8_t shift, std::uint8_t blank) {
    return code == BlankEscapeCode ? blank : static_cast<std::uint8_t>(code + shift);
}

} // namespace

// Blocks of 16 without branches: the compiler turns each into vector code.
void decodeField(QByteArrayView trimmed, char* out) {
    // Byte arithmetic wraps, so shift and blank come out modulo 256 for any marker byte.
    const auto shift = static_cast<std::uint8_t>(byteAt(trimmed, 0) - FieldMarkerBase);
    const auto blank = static_cast<std::uint8_t>(shift + BlankCode);
    const auto* in = reinterpret_cast<const std::uint8_t*>(trimmed.data()) + 1;
    auto* to = reinterpret_cast<std::uint8_t*>(out);
    // The marker in front and the two repeated bytes at the end are left out: a 5-byte form gives
    // 2 characters.
    const qsizetype n = trimmed.size() - 3;
    qsizetype i = 0;
    for (; i + 16 <= n; i += 16) {
        std::uint8_t block[16];
        std::memcpy(block, in + i, sizeof block);
        for (std::uint8_t& code : block)
            code = decodedByte(code, shift, blank);
        std::memcpy(to + i, block, sizeof block);
    }
    for (; i < n; ++i)
        to[i] = decodedByte(in[i], shift, blank);
}

QByteArray unscrambleField(QByteArrayView stored) {
    const QByteArrayView trimmed = trimBlanks(stored);
    if (trimmed.size() < 3 || trimmed[0] == '\0') return QByteArray();
    QByteArray text(trimmed.size() - 3, Qt::Uninitialized);
    decodeField(trimmed, text.data());
    // Blanks decoded at either end are dropped as well, so a form decoding only to blanks gives
    // empty text.
    return trimBlanks(text).toByteArray();
}

std::string_view unscrambleFieldInto(QByteArrayView stored, std::string& buffer) {
    const QByteArrayView trimmed = trimBlanks(stored);
    if (trimmed.size() < 3 || trimmed[0] == '\0') return {};
    buffer.resize(static_cast<std::size_t>(trimmed.size() - 3));
    decodeField(trimmed, buffer.data());
    // The view points into buffer and stays valid only until buffer is changed or the next call
    // reuses it.
    const QByteArrayView text = trimBlanks(QByteArrayView(buffer.data(), qsizetype(buffer.size())));
    return std::string_view(text.data(), static_cast<std::size_t>(text.size()));
}

namespace {

// A stored text that starts the field with its marker and three more bytes, the first of them
// not standing for a blank, holds a character: the end of the field need not be looked for.
bool holdsCharacterAtStart(QByteArrayView stored) {
    // With byte 0 neither blank nor 0 and bytes 1 to 3 not blanks, trimming keeps the marker first
    // and at least 4 bytes, so byte 1 is the first decoded code whatever padding follows.
    if (stored.size() < 4 || stored[0] == ' ' || stored[0] == '\0') return false;
    for (qsizetype i = 1; i < 4; ++i)
        if (stored[i] == ' ') return false;
    const int shift = byteAt(stored, 0) - FieldMarkerBase;
    return decodedFieldCode(byteAt(stored, 1), shift) != ' ';
}

} // namespace

bool unscramblesToEmpty(QByteArrayView stored) {
    if (holdsCharacterAtStart(stored)) return false;
    const QByteArrayView trimmed = trimBlanks(stored);
    if (trimmed.size() < 3 || trimmed[0] == '\0') return true;
    const int shift = byteAt(trimmed, 0) - FieldMarkerBase;
    // Codes 1 to size - 3 are checked, the same range decodeField decodes; the first one not
    // decoding to a blank answers false.
    for (qsizetype i = 1; i < trimmed.size() - 2; ++i)
        if (decodedFieldCode(byteAt(trimmed, i), shift) != ' ') return false;
    return true;
}

FixedFieldScramble::FixedFieldScramble(QByteArrayView text) {
    const QByteArrayView trimmed = trimBlanks(text);
    if (trimmed.isEmpty() || trimmed[0] == '\0') {
        unscrambled_ = trimmed.toByteArray();
        return;
    }
    // Forms are built lowest shift first, so draw's index into forms_ equals the index chooseShift
    // would pick among the valid shifts.
    for (int shift : validShifts([&](int s) { return isValidFieldShift(trimmed, s); }))
        forms_.push_back(*scrambleFieldWithShift(trimmed, shift));
}

QByteArrayView FixedFieldScramble::draw(ScrambleRandom& random) const {
    if (forms_.empty()) return unscrambled_;
    return pick(forms_, random);
}

std::optional<QByteArray> scrambleKeyedWithShift(QByteArrayView text, QByteArrayView key, int shift,
                                                 ScrambleRandom& fillers) {
    const QByteArrayView trimmed = trimBlanks(text);
    if (trimmed.isEmpty() || trimmed[0] == '\0') return trimmed.toByteArray();
    const QByteArray plain = key.toByteArray() + trimmed.toByteArray();
    if (!isValidKeyedShift(plain, shift)) return std::nullopt;
    QByteArray stored;
    // Two bytes per byte of key + text, plus the marker and the first filler.
    stored.reserve(2 * plain.size() + 2);
    stored.append(toChar(KeyedMarkerBase + shift));
    stored.append(filler(fillers));
    for (qsizetype i = 0; i < plain.size(); ++i) {
        stored.append(storedCode(byteAt(plain, i) + shift));
        stored.append(filler(fillers));
    }
    return stored;
}

std::optional<QByteArray> scrambleKeyed(QByteArrayView text, QByteArrayView key,
                                        ScrambleRandom& random) {
    const QByteArrayView trimmed = trimBlanks(text);
    if (trimmed.isEmpty() || trimmed[0] == '\0') return trimmed.toByteArray();
    const QByteArray plain = key.toByteArray() + trimmed.toByteArray();
    const auto shift = chooseShift(random, [&](int s) { return isValidKeyedShift(plain, s); });
    if (!shift) return std::nullopt;
    // The shift is drawn first and the fillers after it from the same random, so a seeded random
    // gives a fixed stored form.
    return scrambleKeyedWithShift(trimmed, key, *shift, random);
}

QByteArray unscrambleKeyed(QByteArrayView stored, QByteArrayView key) {
    const QByteArrayView trimmed = trimBlanks(stored);
    if (trimmed.isEmpty() || trimmed[0] == '\0') return QByteArray();
    const int shift = byteAt(trimmed, 0) - KeyedMarkerBase;
    QByteArray decoded;
    decoded.reserve(trimmed.size() / 2 + 1);
    // Only even positions are read: the marker at 0 and codes at 2, 4 and so on, while fillers at
    // odd positions are skipped; the marker decodes to KeyedMarkerBase and is passed over by the
    // slice below.
    for (qsizetype i = 0; i < trimmed.size(); i += 2) {
        const int code = byteAt(trimmed, i);
        // An escaped code came from a raised byte equal to BlankCode, so it decodes to BlankCode -
        // shift.
        decoded.append(toChar(code == BlankEscapeCode ? BlankCode - shift : code - shift));
    }
    const QByteArrayView plain = trimBlanks(decoded);
    // After the marker the decoded bytes must begin with the key: with key "ab" and text "hi",
    // "abhi" follows and "hi" is returned, while any other start gives the invalid-key text.
    if (plain.size() < 1 + key.size() || plain.sliced(1, key.size()) != key)
        return QByteArray(InvalidDecryptKeyText);
    return plain.sliced(1 + key.size()).toByteArray();
}

std::optional<QByteArray> scrambleFieldText(const QString& text, ScrambleRandom& random) {
    qsizetype bad = -1;
    const QByteArray bytes = toAnsi(text, &bad);
    // Any non-negative position reported by toAnsi rejects the text before anything is scrambled.
    if (bad >= 0) return std::nullopt;
    return scrambleField(bytes, random);
}

QString unscrambleFieldText(QByteArrayView stored) {
    return fromAnsi(unscrambleField(stored));
}

std::optional<QString> scrambleKeyedText(const QString& text, const QString& key,
                                         ScrambleRandom& random) {
    qsizetype badText = -1;
    qsizetype badKey = -1;
    const QByteArray textBytes = toAnsi(text, &badText);
    const QByteArray keyBytes = toAnsi(key, &badKey);
    if (badText >= 0 || badKey >= 0) return std::nullopt;
    const auto stored = scrambleKeyed(textBytes, keyBytes, random);
    if (!stored) return std::nullopt;
    // The keyed form is returned as code-page text; unscrambleKeyedText turns it back into bytes
    // with toAnsi before decoding.
    return fromAnsi(*stored);
}

QString unscrambleKeyedText(const QString& stored, const QString& key) {
    return fromAnsi(unscrambleKeyed(toAnsi(stored), toAnsi(key)));
}

} // namespace velmora::data
