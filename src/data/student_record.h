/*
 * Describes the roster record as a table of fields and gives named access to its text fields. One
 * macro list expands twice: once into the StudentField enumerators and once into the StudentLayout
 * entries. Both therefore keep the same order, and each enumerator equals the index of its own
 * layout entry. The static_assert runs isContiguousLayout on the table at compile time.
 * StudentRecord wraps FixedRecord, and its getters and setters call text and setText with the
 * matching field.
 */
#pragma once
// The 222-byte roster record of "student.dat" (networked tests). Text fields are scrambled.

#include "data/field_record.h"

namespace velmora::data {

// name, offset, width, count, kind
#define VELMORA_STUDENT_FIELDS(X)                                                                  \
    X(Name, 0, 50, 1, Text)                                                                        \
    X(Password, 50, 50, 1, Text)                                                                   \
    X(Progress, 100, 10, 1, Text)                                                                  \
    X(Unread110, 110, 2, 1, Int16)                                                                 \
    X(State, 112, 10, 1, Text)                                                                     \
    X(Unread122, 122, 100, 1, Unread)

enum class StudentField {
#define VELMORA_X(name, offset, width, count, kind) name,
    VELMORA_STUDENT_FIELDS(VELMORA_X)
#undef VELMORA_X
};

inline constexpr std::array StudentLayout = {
#define VELMORA_X(name, offset, width, count, kind)                                                \
    FieldSpec{#name, offset, width, count, FieldKind::kind},
    VELMORA_STUDENT_FIELDS(VELMORA_X)
#undef VELMORA_X
};

// The widths add up to this size: 50 + 50 + 10 + 2 + 10 + 100 = 222.
inline constexpr int StudentRecordSize = 222;
static_assert(isContiguousLayout(StudentLayout, StudentRecordSize));

inline constexpr char RosterFileName[] = "student.dat";

class StudentRecord
    : public FixedRecord<StudentField, StudentLayout.size(), StudentLayout, StudentRecordSize> {
public:
    StudentRecord() = default;
    // This conversion lets fromBytes hand the FixedRecord result back as a StudentRecord.
    StudentRecord(const FixedRecord& base) : FixedRecord(base) {}
    static StudentRecord fromBytes(QByteArrayView bytes) { return FixedRecord::fromBytes(bytes); }

    QString name() const { return text(StudentField::Name); }
    QString password() const { return text(StudentField::Password); }
    QString progress() const { return text(StudentField::Progress); }
    QString state() const { return text(StudentField::State); }
    bool setName(const QString& v) { return setText(StudentField::Name, v); }
    bool setPassword(const QString& v) { return setText(StudentField::Password, v); }
    bool setProgress(const QString& v) { return setText(StudentField::Progress, v); }
    bool setState(const QString& v) { return setText(StudentField::State, v); }
};

} // namespace velmora::data
