#pragma once
// One table per record of the readable keys of the fields the client reads: the key, the member
// of the source model, the width of the field in the package and how the key is written.

#include "data/menu_files.h"
#include "data/question_record.h"
#include "data/student_record.h"
#include "data/test_definition.h"
#include "pack/source_model.h"

#include <span>

namespace velmora::pack {

enum class FieldStyle {
    Text,   // free text, may span lines (LF in the source, CR LF in the package)
    Line,   // one-line text
    Number, // a whole number written as decimal text
    Switch, // "1"/"0", written true/false
};

template <typename Record, typename DataField> struct FieldSpec {
    const char* key;
    QString Record::*member;
    DataField field; // the record field it is stored in
    int width;       // bytes of the field in the record
    FieldStyle style;
};

using QuestionKey = FieldSpec<QuestionSource, data::QuestionField>;
using TestKey = FieldSpec<TestSource, data::DefinitionField>;
using StudentKey = FieldSpec<StudentSource, data::StudentField>;

std::span<const QuestionKey> questionFields();
std::span<const TestKey> testFields();
std::span<const StudentKey> studentFields();

constexpr int kChoiceCount = 8;
constexpr int kChoiceWidth = 405;
constexpr int kCorrectFlagWidth = 4;
constexpr int kMenuTitleWidth =
    data::MenuConfigRecord::layoutOf(data::MenuConfigField::Title).width;
constexpr int kMenuCopyrightWidth =
    data::MenuConfigRecord::layoutOf(data::MenuConfigField::Copyright).width;
constexpr int kMenuTestTitleWidth =
    data::MenuTestRecord::layoutOf(data::MenuTestField::Title).width;

// Longest text a scrambled field of this width holds.
constexpr int textCapacity(int width) {
    return width - 3;
}

// The three answer kinds by their readable names.
struct KindName {
    const char* name;
    const char* code;
};
std::span<const KindName> kindNames();

} // namespace velmora::pack
