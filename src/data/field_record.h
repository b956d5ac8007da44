#pragma once
// Fixed-length records of single-byte fields, kept as their raw bytes: fields the client does not
// read survive a rewrite byte for byte, and decoded values are produced at the time of use.
//
// Each record type lists its fields once, as a table of FieldSpec rows (offset, width, number of
// elements, kind), and names them with an enum in the same order.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace velmora::data {

enum class FieldKind {
    Unread,  // kept unchanged
    Text,    // scrambled single-byte text, padded with blanks
    Plain,   // single-byte text, not scrambled, padded with blanks (read up to a byte 0)
    Int16,   // 16-bit signed little-endian integers
    Float32, // single-precision little-endian float
};

struct FieldSpec {
    const char* name;
    int offset;
    int width; // of one element
    int count; // elements one after another
    FieldKind kind;
};

// True when the fields follow one another without gap or overlap and fill size bytes.
template <std::size_t N>
constexpr bool isContiguousLayout(const std::array<FieldSpec, N>& layout, int size) {
    int next = 0;
    for (const FieldSpec& f : layout) {
        if (f.offset != next || f.width <= 0 || f.count <= 0) return false;
        next += f.width * f.count;
    }
    return next == size;
}

// The byte-level work shared by every record type.
namespace field_bytes {
// Bytes of element (0-based) of field; empty view when element is out of range.
QByteArrayView raw(const QByteArray& record, const FieldSpec& field, int element);
// Writes value into the element, cut to the width and padded with pad.
void setRaw(QByteArray& record, const FieldSpec& field, int element, QByteArrayView value,
            char pad);
QString text(const QByteArray& record, const FieldSpec& field, int element);
// Scrambles text into the element; false (record unchanged) when the text cannot be stored.
bool setText(QByteArray& record, const FieldSpec& field, int element, const QString& text);
std::int16_t int16(const QByteArray& record, const FieldSpec& field, int element);
void setInt16(QByteArray& record, const FieldSpec& field, int element, std::int16_t value);
float float32(const QByteArray& record, const FieldSpec& field, int element);
void setFloat32(QByteArray& record, const FieldSpec& field, int element, float value);
} // namespace field_bytes

// A record of Size bytes laid out by Layout, addressed by the enum Field.
template <typename Field, std::size_t N, const std::array<FieldSpec, N>& Layout, int Size>
class FixedRecord {
public:
    static constexpr int size = Size;
    static constexpr const std::array<FieldSpec, N>& layout = Layout;

    // All bytes 0: every text field decodes to the empty text.
    FixedRecord() : bytes_(Size, '\0') {}
    // The first Size bytes of bytes; a shorter input is completed with bytes 0.
    static FixedRecord fromBytes(QByteArrayView bytes) {
        FixedRecord record;
        const qsizetype n = std::min<qsizetype>(bytes.size(), Size);
        std::copy_n(bytes.data(), n, record.bytes_.data());
        return record;
    }

    const QByteArray& bytes() const { return bytes_; }
    static constexpr const FieldSpec& layoutOf(Field f) { return Layout[static_cast<std::size_t>(f)]; }

    // The longest text a scrambled field holds whole: its width less the 3 bytes the stored
    // form adds. A longer text is cut to this many characters when stored.
    static constexpr int textCapacity(Field f) { return layoutOf(f).width - 3; }

    QByteArrayView raw(Field f, int element = 0) const {
        return field_bytes::raw(bytes_, layoutOf(f), element);
    }
    // Unscrambled bytes go in as they are (blank padded): for copying stored forms.
    void setRaw(Field f, int element, QByteArrayView value, char pad = ' ') {
        field_bytes::setRaw(bytes_, layoutOf(f), element, value, pad);
    }
    QString text(Field f, int element = 0) const {
        return field_bytes::text(bytes_, layoutOf(f), element);
    }
    bool setText(Field f, const QString& value) { return setText(f, 0, value); }
    bool setText(Field f, int element, const QString& value) {
        return field_bytes::setText(bytes_, layoutOf(f), element, value);
    }
    std::int16_t int16(Field f, int element = 0) const {
        return field_bytes::int16(bytes_, layoutOf(f), element);
    }
    void setInt16(Field f, int element, std::int16_t value) {
        field_bytes::setInt16(bytes_, layoutOf(f), element, value);
    }
    float float32(Field f, int element = 0) const {
        return field_bytes::float32(bytes_, layoutOf(f), element);
    }
    void setFloat32(Field f, int element, float value) {
        field_bytes::setFloat32(bytes_, layoutOf(f), element, value);
    }

    friend bool operator==(const FixedRecord& a, const FixedRecord& b) {
        return a.bytes_ == b.bytes_;
    }

protected:
    QByteArray bytes_;
};

// Whole number of a decimal text the way the script language's Val reads it: blanks skipped,
// an optional sign and the leading digits; 0 when there are none.
long long leadingNumber(const QString& text);
// The same for a single-byte (Windows-1252) text: only ASCII bytes can be blanks, signs or digits.
long long leadingNumber(std::string_view text);
// True for a text that is a decimal number (optional sign, digits, at most one point).
bool isDecimalNumber(const QString& text);

} // namespace velmora::data
