/*
 * Reads and writes fields of fixed-layout byte records described by FieldSpec: offset, element
 * width, element count and kind. It also parses leading integers and decimal text. Each field
 * accessor checks its element through elementStart, so an index out of range, or an element
 * running past the record end, reads as empty or zero and writes nothing. Plain text is code-page
 * text, trimmed on read and space-padded on write; other text goes through the scramble functions.
 * Integers and floats are little-endian.
 */
#include "data/field_record.h"

#include "data/scramble.h"
#include "platform/codepage.h"

#include <QtEndian>
#include <cstring>

namespace velmora::data::field_bytes {

namespace {

// Start of element in the record, or -1 when the element or the field lies outside it.
qsizetype elementStart(const QByteArray& record, const FieldSpec& field, int element) {
    // For example, with offset 10, width 4 and count 3, element 2 starts at 18 and needs a record
    // of at least 22 bytes.
    if (element < 0 || element >= field.count) return -1;
    const qsizetype start = field.offset + qsizetype(element) * field.width;
    if (start + field.width > record.size()) return -1;
    return start;
}

} // namespace

QByteArrayView raw(const QByteArray& record, const FieldSpec& field, int element) {
    const qsizetype start = elementStart(record, field, element);
    if (start < 0) return {};
    return QByteArrayView(record).sliced(start, field.width);
}

void setRaw(QByteArray& record, const FieldSpec& field, int element, QByteArrayView value,
            char pad) {
    const qsizetype start = elementStart(record, field, element);
    if (start < 0) return;
    // A value longer than the field is cut to its width, and the rest is filled with pad, so ab in
    // a 5-byte field padded with spaces becomes ab plus three spaces.
    const qsizetype n = std::min<qsizetype>(value.size(), field.width);
    char* out = record.data() + start;
    std::memcpy(out, value.data(), static_cast<std::size_t>(n));
    std::memset(out + n, pad, static_cast<std::size_t>(field.width - n));
}

QString text(const QByteArray& record, const FieldSpec& field, int element) {
    const QByteArrayView bytes = raw(record, field, element);
    if (field.kind == FieldKind::Plain) {
        // A plain field ends at its first zero byte, and spaces before it are trimmed, so ab, two
        // spaces, a zero byte and xy reads as ab.
        const qsizetype zero = bytes.indexOf('\0');
        QByteArrayView used = zero < 0 ? bytes : bytes.first(zero);
        while (!used.isEmpty() && used.back() == ' ')
            used.chop(1);
        return fromAnsi(used);
    }
    // Scrambled fields hand the whole element, padding included, to unscrambleFieldText.
    return unscrambleFieldText(bytes);
}

bool setText(QByteArray& record, const FieldSpec& field, int element, const QString& value) {
    if (elementStart(record, field, element) < 0) return false;
    if (field.kind == FieldKind::Plain) {
        // Not scrambled: a character the code page cannot hold is stored as '?'.
        setRaw(record, field, element, toAnsi(value), ' ');
        return true;
    }
    const auto stored = scrambleFieldText(value);
    // When scrambling fails, the record is left untouched and false is returned.
    if (!stored) return false;
    setRaw(record, field, element, *stored, ' ');
    return true;
}

std::int16_t int16(const QByteArray& record, const FieldSpec& field, int element) {
    const QByteArrayView bytes = raw(record, field, element);
    if (bytes.size() < 2) return 0;
    // Only the first two bytes of a wider element are read; setInt16 likewise writes just those
    // two and leaves the rest unchanged.
    return qFromLittleEndian<qint16>(bytes.data());
}

void setInt16(QByteArray& record, const FieldSpec& field, int element, std::int16_t value) {
    const qsizetype start = elementStart(record, field, element);
    if (start < 0 || field.width < 2) return;
    qToLittleEndian<qint16>(value, record.data() + start);
}

float float32(const QByteArray& record, const FieldSpec& field, int element) {
    const QByteArrayView bytes = raw(record, field, element);
    if (bytes.size() < 4) return 0.0f;
    // The bits are decoded little-endian and then copied into the float with memcpy; setFloat32
    // does the same in reverse.
    const quint32 bits = qFromLittleEndian<quint32>(bytes.data());
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void setFloat32(QByteArray& record, const FieldSpec& field, int element, float value) {
    const qsizetype start = elementStart(record, field, element);
    if (start < 0 || field.width < 4) return;
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian<quint32>(bits, record.data() + start);
}

} // namespace velmora::data::field_bytes

namespace velmora::data {

// Skips leading spaces and one sign, then reads ASCII digits up to the first other character, so "
// -12ab" gives -12 and "x" gives 0. Once the value reaches 10^17, further digits are ignored
// rather than overflowing the long long.
long long leadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    // isDigit also accepts non-ASCII digits, so the code check keeps to 0 to 9.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        if (value < 100000000000000000LL) value = value * 10 + (text[i].unicode() - '0');
    }
    return negative ? -value : value;
}

long long leadingNumber(std::string_view text) {
    std::size_t i = text.find_first_not_of(' ');
    // An empty or all-space string gives 0; after the sign, the loop's bounds test stops at the
    // end of the text.
    if (i == std::string_view::npos) return 0;
    const bool negative = text[i] == '-';
    if (negative || text[i] == '+') ++i;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < 100000000000000000LL) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

// After trimming, accepts an optional sign, digits and at most one point, and needs at least one
// digit. So -.5 and 3. pass, while ., +, 1e3 and an empty string fail.
bool isDecimalNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

} // namespace velmora::data
