/*
 * Builds fixed tables that pair readable keys of the source file with a member of the source
 * model, the record field the value is stored in, that field's width from the data layout tables,
 * and how the value is written. The reader finds a key by walking the table for its record, and
 * sameContent walks the same tables to compare members, so one entry here makes a key both
 * readable and compared. Keys outside the tables, such as choices, correct flags, colours, raw
 * bytes and tags, are handled by hand. The accessors expose the tables as spans.
 */
#include "pack/source_fields.h"

#include <array>

namespace velmora::pack {
namespace {

using Q = QuestionSource;
using T = TestSource;
using S = StudentSource;
using enum FieldStyle;
using QF = data::QuestionField;
using DF = data::DefinitionField;

// Indexes the layout table by the enumerator's numeric value, so a field enum must list its fields
// in the same order as its layout array; the three overloads differ only in enum and table.
constexpr int width(QF f) {
    return data::QuestionLayout[std::size_t(f)].width;
}
constexpr int width(DF f) {
    return data::DefinitionLayout[std::size_t(f)].width;
}
using SF = data::StudentField;
constexpr int width(SF f) {
    return data::StudentLayout[std::size_t(f)].width;
}

// The array size must equal the number of entries, since a shorter list would leave trailing
// entries with a null key. "kind" is listed so sameContent compares it, but the reader matches
// that key before the table so a readable kind name becomes its code.
const std::array<QuestionKey, 11> kQuestionFields{{
    {"id", &Q::id, QF::Id, width(QF::Id), Line},
    {"kind", &Q::kind, QF::AnswerKind, width(QF::AnswerKind), Line},
    {"shuffle-choices", &Q::shuffleChoices, QF::ChoiceShuffle, width(QF::ChoiceShuffle), Switch},
    {"weight", &Q::weight, QF::ScoreWeight, width(QF::ScoreWeight), Number},
    {"exhibit", &Q::exhibit, QF::Exhibit, width(QF::Exhibit), Line},
    {"answered-correctly", &Q::answeredMark, QF::AnsweredCorrectly, width(QF::AnsweredCorrectly),
     Switch},
    {"category", &Q::category, QF::Category, width(QF::Category), Line},
    {"partial-credit", &Q::partialCredit, QF::PartialCreditMode, width(QF::PartialCreditMode),
     Number},
    {"text", &Q::text, QF::QuestionText, width(QF::QuestionText), Text},
    {"explanation", &Q::explanation, QF::Explanation, width(QF::Explanation), Text},
    {"script", &Q::script, QF::Script, width(QF::Script), Text},
}};

// Keys are matched exactly as spelled, whether hyphenated or in capitalised words. The colours and
// raw bytes are not listed; the reader handles them by hand and sameContent compares them
// separately.
const std::array<TestKey, 28> kTestFields{{
    {"title", &T::title, DF::Title, width(DF::Title), Line},
    {"compile-type", &T::compileType, DF::CompileType, width(DF::CompileType), Line},
    {"score-system", &T::scoreSystem, DF::ScoreSystem, width(DF::ScoreSystem), Number},
    {"passing-score", &T::passingScore, DF::PassingScore, width(DF::PassingScore), Number},
    {"instructions", &T::instructions, DF::Instructions, width(DF::Instructions), Text},
    {"use-custom-rules", &T::customRulesSwitch, DF::CustomRulesSwitch, width(DF::CustomRulesSwitch),
     Switch},
    {"rules", &T::customRules, DF::CustomRules, width(DF::CustomRules), Text},
    {"preset", &T::preset, DF::Preset, width(DF::Preset), Line},
    {"question-count", &T::questionCount, DF::QuestionCount, width(DF::QuestionCount), Number},
    {"choose-count", &T::chooseCount, DF::ChooseCount, width(DF::ChooseCount), Switch},
    {"seconds-per-question", &T::secondsPerQuestion, DF::SecondsPerQuestion,
     width(DF::SecondsPerQuestion), Number},
    {"show-score-report", &T::showScoreReport, DF::ShowScoreReport, width(DF::ShowScoreReport),
     Switch},
    {"AllowBackButton", &T::allowBackButton, DF::AllowBackButton, width(DF::AllowBackButton),
     Switch},
    {"AllowMarkQuestion", &T::allowMarkQuestion, DF::AllowMarkQuestion,
     width(DF::AllowMarkQuestion), Switch},
    {"AllowPrinting", &T::allowPrinting, DF::AllowPrinting, width(DF::AllowPrinting), Switch},
    {"AllowExit", &T::allowExit, DF::AllowExit, width(DF::AllowExit), Switch},
    {"AllowRealTimeScoreBar", &T::allowRealTimeScoreBar, DF::AllowRealTimeScoreBar,
     width(DF::AllowRealTimeScoreBar), Switch},
    {"AllowShowAnswersButton", &T::allowShowAnswersButton, DF::AllowShowAnswersButton,
     width(DF::AllowShowAnswersButton), Switch},
    {"AllowRevealNumberOfCorrectChoices", &T::allowRevealNumberOfCorrectChoices,
     DF::AllowRevealNumberOfCorrectChoices, width(DF::AllowRevealNumberOfCorrectChoices), Switch},
    {"ShowAnswerAndExplanationWhenCorrect", &T::showAnswerAndExplanationWhenCorrect,
     DF::ShowAnswerAndExplanationWhenCorrect, width(DF::ShowAnswerAndExplanationWhenCorrect),
     Switch},
    {"ShowGradeWhenCorrect", &T::showGradeWhenCorrect, DF::ShowGradeWhenCorrect,
     width(DF::ShowGradeWhenCorrect), Switch},
    {"correct-sound", &T::correctSound, DF::CorrectSound, width(DF::CorrectSound), Switch},
    {"ShowAnswerAndExplanationWhenInCorrect", &T::showAnswerAndExplanationWhenInCorrect,
     DF::ShowAnswerAndExplanationWhenInCorrect, width(DF::ShowAnswerAndExplanationWhenInCorrect),
     Switch},
    {"ShowGradeWhenInCorrect", &T::showGradeWhenInCorrect, DF::ShowGradeWhenInCorrect,
     width(DF::ShowGradeWhenInCorrect), Switch},
    {"wrong-sound", &T::wrongSound, DF::WrongSound, width(DF::WrongSound), Switch},
    {"ShuffleQuestions", &T::shuffleQuestions, DF::ShuffleQuestions, width(DF::ShuffleQuestions),
     Switch},
    {"font", &T::fontName, DF::FontName, width(DF::FontName), Line},
    {"bold", &T::bold, DF::BoldSwitch, width(DF::BoldSwitch), Switch},
}};

// All four roster fields are one-line texts with no defaults to convert.
const std::array<StudentKey, 4> kStudentFields{{
    {"name", &S::name, SF::Name, width(SF::Name), Line},
    {"password", &S::password, SF::Password, width(SF::Password), Line},
    {"progress", &S::progress, SF::Progress, width(SF::Progress), Line},
    {"state", &S::state, SF::State, width(SF::State), Line},
}};

// Pairs each readable answer kind with the code kept in QuestionSource::kind, whose default "1" is
// multiple-choice.
const std::array<KindName, 3> kKindNames{{
    {"multiple-choice", "1"},
    {"true-false", "2"},
    {"typed", "3"},
}};

} // namespace

// The spans view arrays with static storage, so they stay valid for the whole run, and their order
// is the order in which members are compared.
std::span<const QuestionKey> questionFields() {
    return kQuestionFields;
}
std::span<const TestKey> testFields() {
    return kTestFields;
}
std::span<const StudentKey> studentFields() {
    return kStudentFields;
}
std::span<const KindName> kindNames() {
    return kKindNames;
}

} // namespace velmora::pack
