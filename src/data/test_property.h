#pragma once
// clsTestProperty (script object "testproperty"): the Boolean behaviour switches of the
// in-memory test definition. Reading decodes the field and converts it; writing stores "1" or
// "0", scrambled, in the in-memory definition only.

#include "data/test_definition.h"

#include <QStringView>
#include <optional>

namespace velmora::data {

// Property name (as scripts spell it) and its definition field.
#define VELMORA_TEST_PROPERTIES(X)                                                                 \
    X(AllowBackButton)                                                                             \
    X(AllowMarkQuestion)                                                                           \
    X(AllowPrinting)                                                                               \
    X(AllowExit)                                                                                   \
    X(AllowRealTimeScoreBar)                                                                       \
    X(AllowShowAnswersButton)                                                                      \
    X(AllowRevealNumberOfCorrectChoices)                                                           \
    X(ShowAnswerAndExplanationWhenCorrect)                                                         \
    X(ShowGradeWhenCorrect)                                                                        \
    X(ShowAnswerAndExplanationWhenInCorrect)                                                       \
    X(ShowGradeWhenInCorrect)                                                                      \
    X(ShuffleQuestions)

enum class TestProperty {
#define VELMORA_X(name) name,
    VELMORA_TEST_PROPERTIES(VELMORA_X)
#undef VELMORA_X
};

struct TestPropertyInfo {
    TestProperty property;
    const char* name;
    DefinitionField field;
};

inline constexpr std::array TestProperties = {
#define VELMORA_X(name) TestPropertyInfo{TestProperty::name, #name, DefinitionField::name},
    VELMORA_TEST_PROPERTIES(VELMORA_X)
#undef VELMORA_X
};

// The property of a name, without regard to letter case (script names are case-insensitive).
std::optional<TestProperty> testPropertyByName(QStringView name);
const TestPropertyInfo& testPropertyInfo(TestProperty property);

// The result of reading a switch as a Boolean.
struct BooleanRead {
    bool value = false;
    bool typeMismatch = false; // the text is neither empty nor a number (script error 13)
};

// Empty text: false; a number: true when it is not zero; anything else: type mismatch.
BooleanRead switchTextToBoolean(const QString& text);

class clsTestProperty {
public:
    explicit clsTestProperty(TestDefinitionRecord& definition) : definition_(definition) {}

    BooleanRead get(TestProperty property) const;
    // False only when the field cannot be written (never for "1"/"0").
    bool set(TestProperty property, bool value);

private:
    TestDefinitionRecord& definition_;
};

} // namespace velmora::data
