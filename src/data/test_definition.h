#pragma once
// The test definition: the single 15925-byte record of "Test.dat" in the test data folder.
// Text fields are scrambled and decoded at the time of use; the colours are 16-bit signed
// little-endian integers.

#include "data/field_record.h"

#include <optional>

namespace velmora::data {

// name, offset, width, count, kind
#define VELMORA_DEFINITION_FIELDS(X)                                                               \
    X(Unread0, 0, 20, 1, Unread)                                                                   \
    X(Unread20, 20, 2000, 1, Unread)                                                               \
    X(Unread2020, 2020, 40, 1, Unread)                                                             \
    X(Unread2060, 2060, 60, 1, Unread)                                                             \
    X(Unread2120, 2120, 40, 1, Unread)                                                             \
    X(Unread2160, 2160, 10, 1, Unread)                                                             \
    X(Unread2170, 2170, 40, 1, Unread)                                                             \
    X(Unread2210, 2210, 10, 1, Unread)                                                             \
    X(CompileType, 2220, 20, 1, Text)                                                              \
    X(ScoreSystem, 2240, 10, 1, Text)                                                              \
    X(Unread2250, 2250, 15, 1, Unread)                                                             \
    X(Unread2265, 2265, 15, 1, Unread)                                                             \
    X(Unread2280, 2280, 40, 1, Unread)                                                             \
    X(Unread2320, 2320, 40, 1, Unread)                                                             \
    X(Unread2360, 2360, 10, 1, Unread)                                                             \
    X(Unread2370, 2370, 10, 1, Unread)                                                             \
    X(PassingScore, 2380, 10, 1, Text)                                                             \
    X(Instructions, 2390, 7905, 1, Text)                                                           \
    X(Unread10295, 10295, 100, 1, Unread)                                                          \
    X(CustomRules, 10395, 4005, 1, Text)                                                           \
    X(Unread14400, 14400, 1000, 1, Unread)                                                         \
    X(CustomRulesSwitch, 15400, 10, 1, Text)                                                       \
    X(Preset, 15410, 85, 1, Text)                                                                  \
    X(SecondsPerQuestion, 15495, 10, 1, Text)                                                      \
    X(Unread15505, 15505, 5, 1, Unread)                                                            \
    X(ShowScoreReport, 15510, 5, 1, Text)                                                          \
    X(AllowBackButton, 15515, 5, 1, Text)                                                          \
    X(AllowMarkQuestion, 15520, 5, 1, Text)                                                        \
    X(AllowPrinting, 15525, 5, 1, Text)                                                            \
    X(ChooseCount, 15530, 5, 1, Text)                                                              \
    X(AllowExit, 15535, 5, 1, Text)                                                                \
    X(AllowRealTimeScoreBar, 15540, 5, 1, Text)                                                    \
    X(AllowShowAnswersButton, 15545, 5, 1, Text)                                                   \
    X(AllowRevealNumberOfCorrectChoices, 15550, 5, 1, Text)                                        \
    X(ShowAnswerAndExplanationWhenCorrect, 15555, 5, 1, Text)                                      \
    X(ShowGradeWhenCorrect, 15560, 5, 1, Text)                                                     \
    X(CorrectSound, 15565, 5, 1, Text)                                                             \
    X(ShowAnswerAndExplanationWhenInCorrect, 15570, 5, 1, Text)                                    \
    X(ShowGradeWhenInCorrect, 15575, 5, 1, Text)                                                   \
    X(WrongSound, 15580, 5, 1, Text)                                                               \
    X(ShuffleQuestions, 15585, 10, 1, Text)                                                        \
    X(QuestionCount, 15595, 10, 1, Text)                                                           \
    X(Unread15605, 15605, 10, 1, Unread)                                                           \
    X(Title, 15615, 50, 1, Text)                                                                   \
    X(Unread15665, 15665, 2, 3, Int16)                                                             \
    X(Unread15671, 15671, 10, 1, Unread)                                                           \
    X(Unread15681, 15681, 10, 1, Unread)                                                           \
    X(Unread15691, 15691, 20, 1, Unread)                                                           \
    X(Unread15711, 15711, 20, 1, Unread)                                                           \
    X(Unread15731, 15731, 5, 1, Unread)                                                            \
    X(Unread15736, 15736, 10, 1, Unread)                                                           \
    X(BackgroundColour, 15746, 2, 3, Int16)                                                        \
    X(TextColour, 15752, 2, 3, Int16)                                                              \
    X(FontName, 15758, 50, 1, Text)                                                                \
    X(BoldSwitch, 15808, 5, 1, Text)                                                               \
    X(Unread15813, 15813, 2, 6, Int16)                                                             \
    X(Unread15825, 15825, 100, 1, Unread)

enum class DefinitionField {
#define VELMORA_X(name, offset, width, count, kind) name,
    VELMORA_DEFINITION_FIELDS(VELMORA_X)
#undef VELMORA_X
};

inline constexpr std::array DefinitionLayout = {
#define VELMORA_X(name, offset, width, count, kind)                                                \
    FieldSpec{#name, offset, width, count, FieldKind::kind},
    VELMORA_DEFINITION_FIELDS(VELMORA_X)
#undef VELMORA_X
};

inline constexpr int TestDefinitionRecordSize = 15925;
static_assert(isContiguousLayout(DefinitionLayout, TestDefinitionRecordSize));

inline constexpr char TestDefinitionFileName[] = "Test.dat";

struct RgbColour {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const RgbColour&, const RgbColour&) = default;
};

class TestDefinitionRecord : public FixedRecord<DefinitionField, DefinitionLayout.size(),
                                                DefinitionLayout, TestDefinitionRecordSize> {
public:
    TestDefinitionRecord() = default;
    TestDefinitionRecord(const FixedRecord& base) : FixedRecord(base) {}
    static TestDefinitionRecord fromBytes(QByteArrayView bytes) {
        return FixedRecord::fromBytes(bytes);
    }

    // A switch that decodes to exactly "1".
    bool isOn(DefinitionField f) const { return text(f) == QLatin1String("1"); }
    // A switch that does not decode to exactly "0": features are hidden only by "0", so an
    // empty switch counts as on here.
    bool isNotOff(DefinitionField f) const { return text(f) != QLatin1String("0"); }
    // Whole-number value of a numeric field (0 when not a number).
    long long number(DefinitionField f) const { return leadingNumber(text(f)); }

    QString compileType() const { return text(DefinitionField::CompileType); }
    QString title() const { return text(DefinitionField::Title); }
    QString instructions() const { return text(DefinitionField::Instructions); }
    QString customRules() const { return text(DefinitionField::CustomRules); }
    QString preset() const { return text(DefinitionField::Preset); }
    QString fontName() const { return text(DefinitionField::FontName); }

    RgbColour colour(DefinitionField f) const;
    void setColour(DefinitionField f, RgbColour colour);
    RgbColour backgroundColour() const { return colour(DefinitionField::BackgroundColour); }
    RgbColour textColour() const { return colour(DefinitionField::TextColour); }
};

// The failure of reading the definition: the message window to show before the program ends.
struct DefinitionReadFailure {
    QString text;
    QString title;
};

// "Test Not Found" and "Unable to find the following test: " + CR LF CR LF + path.
DefinitionReadFailure testNotFoundMessage(const QString& path);

// What keeps the client from running the definition file at path: missing ("Test Not Found"),
// not a regular file, unreadable, or shorter than its one record (titled "Invalid Test
// Definition", naming the file); nothing when it holds a whole record.
std::optional<DefinitionReadFailure> checkTestDefinitionFile(const QString& path);

// Path of "Test.dat" in the test data folder, letter case resolved ("test.dat" is found).
QString testDefinitionPath(const QString& testDataFolder);

// Reads record 1 of the file. A missing, empty or unreadable file is a failure (nothing is
// created); a partial record is completed with bytes 0.
std::optional<TestDefinitionRecord> tryReadTestDefinition(const QString& path);

// Writes the definition as record 1 (the package menu's edited copy). False on failure.
bool writeTestDefinition(const QString& path, const TestDefinitionRecord& definition);

} // namespace velmora::data
