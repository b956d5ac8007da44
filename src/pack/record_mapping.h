#pragma once
// The source model to and from the package records (question, test definition, roster entry),
// through the data layer's record types: readable fields by their keys, every other field as
// raw bytes by offset.

#include "pack/diagnostics.h"
#include "pack/source_model.h"

#include <QByteArray>
#include <optional>

namespace velmora::pack {

// Record bytes, or nothing with the reasons added to errors.
std::optional<QByteArray> encodeQuestion(const QuestionSource& q, int number, Findings& errors);
std::optional<QByteArray> encodeTest(const TestSource& test, Findings& errors);
std::optional<QByteArray> encodeStudent(const StudentSource& s, Findings& errors);

// Fields of record bytes; raw holds the unread fields that are not at their default (blanks,
// or zeros for numbers).
QuestionSource decodeQuestion(QByteArrayView bytes);
TestSource decodeTest(QByteArrayView bytes);
StudentSource decodeStudent(QByteArrayView bytes);

int questionRecordSize();
int testRecordSize();
int studentRecordSize();

} // namespace velmora::pack
