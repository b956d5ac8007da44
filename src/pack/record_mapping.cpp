/*
 * Maps the source structs to fixed-size records and back. Encoding starts from a baseline record
 * and lays the raw bytes of uncovered fields over it. It then writes the keyed text fields and the
 * special fields (choices and correct flags, or colours) through the data layer's record types.
 * Any failure is added to errors and the record is dropped. Decoding reads the same keyed and
 * special fields and keeps as raw every other field whose bytes differ from the baseline, so
 * encoding can put them back.
 */
#include "pack/record_mapping.h"

#include "pack/source_fields.h"
#include "pack/text_rules.h"

#include <QtEndian>
#include <set>

namespace velmora::pack {
namespace {

using data::FieldKind;
using Layout = std::span<const data::FieldSpec>;

// Bytes of a record whose every field is at its default: blanks, numbers 0.
QByteArray baseline(Layout layout, int size) {
    // Text fields default to blanks; Int16 and Float32 fields are zeroed over their width times
    // count.
    QByteArray bytes(size, ' ');
    for (const auto& f : layout)
        if (f.kind == FieldKind::Int16 || f.kind == FieldKind::Float32)
            bytes.replace(f.offset, f.width * f.count, QByteArray(f.width * f.count, '\0'));
    return bytes;
}

// Matches only a field that starts exactly at offset and is not covered, so raw bytes can neither
// overwrite a keyed field nor start in the middle of one.
const data::FieldSpec* fieldAt(Layout layout, const std::set<int>& covered, int offset) {
    for (std::size_t i = 0; i < layout.size(); ++i)
        if (layout[i].offset == offset && !covered.contains(int(i))) return &layout[i];
    return nullptr;
}

// Each failing entry is reported and skipped, and the remaining entries still apply.
void applyRaw(QByteArray& bytes, Layout layout, const std::set<int>& covered, const RawFields& raw,
              const std::function<void(const QString&)>& fail) {
    for (const auto& [offset, value] : raw) {
        const data::FieldSpec* f = fieldAt(layout, covered, offset);
        if (!f) {
            fail(QStringLiteral("raw: no unread field starts at offset %1").arg(offset));
            continue;
        }
        const int width = f->width * f->count;
        // A value must fill the whole field: a field of width 2 and count 3 needs exactly 6 bytes.
        if (value.size() != width) {
            fail(QStringLiteral("raw: the field at offset %1 is %2 bytes, not %3")
                     .arg(offset)
                     .arg(width)
                     .arg(value.size()));
            continue;
        }
        bytes.replace(offset, width, value);
    }
}

// Fields still at their default are left out, so a record holding only defaults yields empty raw.
// bytes must reach the end of every field in the layout.
RawFields extractRaw(QByteArrayView bytes, Layout layout, const std::set<int>& covered, int size) {
    const QByteArray base = baseline(layout, size);
    RawFields raw;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (covered.contains(int(i))) continue;
        const auto& f = layout[i];
        const QByteArray value = bytes.sliced(f.offset, f.width * f.count).toByteArray();
        if (value != base.mid(f.offset, f.width * f.count)) raw[f.offset] = value;
    }
    return raw;
}

// Covered entries are layout indices taken from the keys' field enum values plus the extra fields
// handled in code; fieldAt and extractRaw compare them with positions in the layout.
template <typename Keys> std::set<int> coveredBy(Keys keys, std::initializer_list<int> extra) {
    std::set<int> covered(extra);
    for (const auto& k : keys)
        covered.insert(int(k.field));
    return covered;
}

// Choices and correct flags are written by index below rather than through keys, so they are added
// as covered. Each set is built once, on first call.
const std::set<int>& questionCovered() {
    static const std::set<int> s =
        coveredBy(questionFields(),
                  {int(data::QuestionField::Choice), int(data::QuestionField::CorrectFlag)});
    return s;
}
const std::set<int>& testCovered() {
    static const std::set<int> s =
        coveredBy(testFields(), {int(data::DefinitionField::BackgroundColour),
                                 int(data::DefinitionField::TextColour)});
    return s;
}
const std::set<int>& studentCovered() {
    static const std::set<int> s = coveredBy(studentFields(), {});
    return s;
}

// Record of type R with the keyed text fields of src stored into it.
template <typename R, typename Keys, typename Src>
R encodeKeyed(QByteArray bytes, Keys keys, const Src& src,
              const std::function<void(const QString&)>& fail) {
    // A false setText becomes an error naming the key; the loop goes on so that every error is
    // gathered.
    R record = R::fromBytes(bytes);
    for (const auto& k : keys)
        if (!record.setText(k.field, src.*(k.member)))
            fail(QStringLiteral("\"%1\" cannot be stored").arg(QLatin1String(k.key)));
    return record;
}

template <typename R, typename Keys, typename Dst>
void decodeKeyed(const R& record, Keys keys, Dst& dst) {
    for (const auto& k : keys)
        dst.*(k.member) = record.text(k.field);
}

} // namespace

int questionRecordSize() {
    return data::QuestionRecordSize;
}
int testRecordSize() {
    return data::TestDefinitionRecordSize;
}
int studentRecordSize() {
    return data::StudentRecordSize;
}

std::optional<QByteArray> encodeQuestion(const QuestionSource& q, int number, Findings& errors) {
    // Only errors added after this point fail the record, so the caller may pass a list that
    // already holds errors.
    const std::size_t before = errors.size();
    auto fail = [&](const QString& m) { errors.push_back(findingAt(q.origin, number, q.id, m)); };
    QByteArray bytes = baseline(data::QuestionLayout, data::QuestionRecordSize);
    applyRaw(bytes, data::QuestionLayout, questionCovered(), q.raw, fail);
    auto record = encodeKeyed<data::QuestionRecord>(bytes, questionFields(), q, fail);
    // Each of the kChoiceCount choices and flags is set by index; a failure names the choice by
    // its letter.
    for (int i = 0; i < kChoiceCount; ++i) {
        if (!record.setText(data::QuestionField::Choice, i, q.choices[i]))
            fail(QStringLiteral("choice %1 cannot be stored").arg(choiceLetter(i)));
        if (!record.setText(data::QuestionField::CorrectFlag, i, q.correctFlags[i]))
            fail(QStringLiteral("correct flag %1 cannot be stored").arg(choiceLetter(i)));
    }
    if (errors.size() != before) return std::nullopt;
    return record.bytes();
}

std::optional<QByteArray> encodeTest(const TestSource& test, Findings& errors) {
    const std::size_t before = errors.size();
    auto fail = [&](const QString& m) { errors.push_back(findingAt(test.origin, 0, {}, m)); };
    QByteArray bytes = baseline(data::DefinitionLayout, data::TestDefinitionRecordSize);
    applyRaw(bytes, data::DefinitionLayout, testCovered(), test.raw, fail);
    auto record = encodeKeyed<data::TestDefinitionRecord>(bytes, testFields(), test, fail);
    auto colour = [](const Rgb& c) { return data::RgbColour{c.red, c.green, c.blue}; };
    // setColour returns no status, so the colours cannot fail the record.
    record.setColour(data::DefinitionField::BackgroundColour, colour(test.background));
    record.setColour(data::DefinitionField::TextColour, colour(test.textColour));
    if (errors.size() != before) return std::nullopt;
    return record.bytes();
}

std::optional<QByteArray> encodeStudent(const StudentSource& s, Findings& errors) {
    const std::size_t before = errors.size();
    auto fail = [&](const QString& m) { errors.push_back(findingAt(s.origin, 0, {}, m)); };
    QByteArray bytes = baseline(data::StudentLayout, data::StudentRecordSize);
    applyRaw(bytes, data::StudentLayout, studentCovered(), s.raw, fail);
    auto record = encodeKeyed<data::StudentRecord>(bytes, studentFields(), s, fail);
    if (errors.size() != before) return std::nullopt;
    return record.bytes();
}

QuestionSource decodeQuestion(QByteArrayView bytes) {
    // Keyed fields first, then the per-index ones, then raw taken from the record's own bytes.
    const auto record = data::QuestionRecord::fromBytes(bytes);
    QuestionSource q;
    decodeKeyed(record, questionFields(), q);
    for (int i = 0; i < kChoiceCount; ++i) {
        q.choices[i] = record.text(data::QuestionField::Choice, i);
        q.correctFlags[i] = record.text(data::QuestionField::CorrectFlag, i);
    }
    q.raw = extractRaw(record.bytes(), data::QuestionLayout, questionCovered(),
                       data::QuestionRecordSize);
    return q;
}

TestSource decodeTest(QByteArrayView bytes) {
    const auto record = data::TestDefinitionRecord::fromBytes(bytes);
    TestSource t;
    decodeKeyed(record, testFields(), t);
    auto rgb = [](const data::RgbColour& c) { return Rgb{c.red, c.green, c.blue}; };
    t.background = rgb(record.backgroundColour());
    t.textColour = rgb(record.textColour());
    t.raw = extractRaw(record.bytes(), data::DefinitionLayout, testCovered(),
                       data::TestDefinitionRecordSize);
    return t;
}

StudentSource decodeStudent(QByteArrayView bytes) {
    const auto record = data::StudentRecord::fromBytes(bytes);
    StudentSource s;
    decodeKeyed(record, studentFields(), s);
    s.raw =
        extractRaw(record.bytes(), data::StudentLayout, studentCovered(), data::StudentRecordSize);
    return s;
}

} // namespace velmora::pack
