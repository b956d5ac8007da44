// Feeds arbitrary bytes to every decoder of the package data files and checks that whatever
// the scramblers accept comes back unchanged.

#include "data/cls_question.h"
#include "data/question_state.h"
#include "data/scramble.h"
#include "data/student_record.h"
#include "data/test_definition.h"
#include "data/test_property.h"

#include <cstdint>
#include <cstdlib>

using namespace velmora::data;

namespace {

// The first byte gives the key length (0 to 15); the key follows, the rest is the text.
void checkRoundTrips(QByteArrayView input) {
    // Empty input has no length byte, so there is nothing to check.
    if (input.isEmpty()) return;
    // The length is the first byte mod 16, capped by the bytes that follow. For example, a first
    // byte of 0x13 gives 3, but with only 1 byte after it the length is 1.
    const qsizetype keyLength =
        std::min<qsizetype>(static_cast<std::uint8_t>(input[0]) % 16, input.size() - 1);
    const QByteArrayView key = input.sliced(1, keyLength);
    // The text is everything after the key and may be empty.
    const QByteArrayView text = input.sliced(1 + keyLength);
    const QByteArrayView trimmed = trimBlanks(text);
    // Text that trims to nothing, or whose trimmed form starts with NUL, is scrambled without a
    // round-trip check.
    const bool storedAsItIs = trimmed.isEmpty() || trimmed[0] == '\0';
    // Seeding from the input size makes the same input scramble the same way on every run.
    ScrambleRandom random(static_cast<std::uint32_t>(input.size()));
    // A scrambler may return no value. Only results it produced are unscrambled and compared with
    // the trimmed text.
    if (const auto stored = scrambleField(text, random)) {
        if (!storedAsItIs && unscrambleField(*stored) != trimmed) std::abort();
    }
    if (const auto stored = scrambleKeyed(text, key, random)) {
        if (!storedAsItIs && unscrambleKeyed(*stored, key) != trimmed) std::abort();
    }
}

} // namespace

// The same bytes are fed to each decoder. The results are discarded, because the only requirement
// is that every call finishes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)unscrambleField(input);
    (void)unscrambleKeyed(input, "key");
    (void)unscrambleKeyed(input, "");
    checkRoundTrips(input);

    // fromBytes receives input of any length, shorter or longer than one record.
    const QuestionRecord question = QuestionRecord::fromBytes(input);
    for (int i = 0; i < ChoiceCount; ++i)
        (void)question.choice(i);
    (void)question.shortId();
    (void)question.internalStyle();
    (void)question.scoreWeight();
    (void)firstElementContent(question.script(), QStringLiteral("qinfo"));
    const QuestionStateTable states = QuestionStateTable::fromBytes(input);
    (void)studentAnswerText(question, states.find(1));
    (void)states.pointsText(1);

    TestDefinitionRecord definition = TestDefinitionRecord::fromBytes(input);
    // Every entry of TestProperties is read through the same definition.
    for (const TestPropertyInfo& info : TestProperties)
        (void)clsTestProperty(definition).get(info.property);
    (void)definition.backgroundColour();
    (void)definition.title();
    const StudentRecord student = StudentRecord::fromBytes(input);
    (void)student.name();
    (void)student.state();
    return 0;
}
