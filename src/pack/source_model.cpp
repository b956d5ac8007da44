/*
 * Compares source records by what reaches the package, leaving out origins and paths. Table-driven
 * members are compared through the same key tables the reader uses, and members outside the tables
 * are compared by hand in each overload.
 */
#include "pack/source_model.h"

#include "pack/source_fields.h"

namespace velmora::pack {

// A default std::array of QString holds empty texts, so every flag is set to "0" here; a question
// without a correct key then holds eight explicit zeros.
QuestionSource::QuestionSource() {
    correctFlags.fill(QStringLiteral("0"));
}

template <typename Record, typename Fields>
static bool sameFields(const Record& a, const Record& b, Fields fields) {
    for (const auto& f : fields)
        if (a.*(f.member) != b.*(f.member)) return false;
    return a.raw == b.raw;
}

bool sameContent(const QuestionSource& a, const QuestionSource& b) {
    return sameFields(a, b, questionFields()) && a.correctFlags == b.correctFlags &&
           a.choices == b.choices;
}

bool sameContent(const TestSource& a, const TestSource& b) {
    return sameFields(a, b, testFields()) && a.background == b.background &&
           a.textColour == b.textColour;
}

bool sameContent(const StudentSource& a, const StudentSource& b) {
    return sameFields(a, b, studentFields());
}

bool sameContent(const MenuSource& a, const MenuSource& b) {
    return a.title == b.title && a.copyright == b.copyright && a.raw == b.raw &&
           a.tests == b.tests && a.nontest == b.nontest;
}

} // namespace velmora::pack
