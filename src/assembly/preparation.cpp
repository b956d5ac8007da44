/*
 * Drives the preparation of a stand-alone test. First the script's start hook runs and the splash
 * window is hidden. Then the rules text is written to "RS.tmp", taken from the session's script,
 * the definition's custom rules, or a preset with an optional count chosen by the student. After
 * that the test is generated into a GeneratedTest, its choices and then its questions are shuffled
 * into one TestOrder, and "ToUse.dat" is written once. Its size is checked before finalising. Any
 * failure goes through fail, so the working files go, the author sees why and the result is
 * EndProgram.
 */
#include "assembly/preparation.h"

#include "assembly/finalise.h"
#include "assembly/generation.h"
#include "assembly/presets.h"
#include "assembly/shuffling.h"
#include "assembly/test_size_check.h"
#include "data/question_file.h"
#include "data/test_data.h"
#include "platform/messages.h"

#include <QFile>

namespace velmora::assembly {
namespace {

using data::DefinitionField;

// A preparation that fails leaves the package as it found it: the working files it made go.
void discardWorkingFiles(const QString& folder) {
    // QFile::remove returns false for a file that was never made, and that result is ignored, so
    // this can run at any stage.
    for (const char* name : {data::ToUseFileName, data::WorkingFileName, kRulesFileName})
        QFile::remove(data::questionFilePath(folder, QString::fromLatin1(name)));
}

// The working files are removed and the progress box hidden before the message appears; the result
// is always EndProgram, so callers can return it directly.
PreparationResult fail(data::TestData& data, PreparationProgress& progress, const QString& text) {
    discardWorkingFiles(data.folder());
    progress.showBox(false);
    progress.setBusyPointer(false);
    ShowMessage(text, QString::fromLatin1(kGenerationFailedTitle));
    return PreparationResult::EndProgram;
}

// Appended only to failures of writing the rules and of finalising; generation errors are shown
// with their own message alone.
QString unchangedNote() {
    return QStringLiteral("\r\n\r\nThe question data file has not been changed.");
}

// The student's answer in the question count window, when the definition asks for it.
std::optional<QString> askCount(data::TestData& data, PreparationProgress& progress,
                                PreparationHooks& hooks, int poolRecords) {
    const data::TestDefinitionRecord& def = data.definition();
    // nullopt here tells presetCount that no answer was asked for. A window closed without an
    // answer becomes an empty string at the return below, so it still replaces the definition's
    // count.
    if (!def.isOn(DefinitionField::ChooseCount)) return std::nullopt;
    const QuestionCountChoice choice =
        QuestionCountChoice::from(def.text(DefinitionField::QuestionCount), poolRecords);
    // The status is cleared and the panel hidden only while the window is open; the panel comes
    // back whatever the answer.
    progress.setStatus(QString());
    progress.showStatusPanel(false);
    const std::optional<QString> answer = hooks.chooseQuestionCount(def.title(), choice);
    progress.showStatusPanel(true);
    return answer.value_or(QString());
}

// Writes "RS.tmp" for the definition's preset; the reason when it cannot.
std::optional<QString> convertPreset(data::TestData& data, PreparationProgress& progress,
                                     PreparationHooks& hooks) {
    const QString preset = data.definition().preset();
    const std::optional<QString> line = presetRuleLine(preset);
    // An unknown preset fails here, but an empty line (a preset that selects everything) passes
    // on, and presetRulesText then writes only the RULE and use lines.
    if (!line)
        return QStringLiteral("The test could not be generated: the preset selection \"%1\" is "
                              "not a known preset, so it gives no selection rules.")
            .arg(preset);
    // The pool size serves twice: as the window's total for "0" or "ALL", and as presetCount's
    // count when the count's leading number is 0.
    const int poolRecords = data.questionCount();
    const std::optional<QString> answer = askCount(data, progress, hooks, poolRecords);
    const QString count =
        presetCount(data.definition().text(DefinitionField::QuestionCount), answer, poolRecords);
    if (!writeRulesFile(data.folder(), presetRulesText(*line, count)))
        return QStringLiteral("The test could not be generated: the rules file RS.tmp cannot be "
                              "written.");
    return std::nullopt;
}

// The rules text a script or the custom rules give, written to "RS.tmp"; or the preset's.
std::optional<QString> writeRules(data::TestData& data, PreparationProgress& progress,
                                  PreparationHooks& hooks) {
    const data::TestDefinitionRecord& def = data.definition();
    QString rules = data.session().rulesScript();
    // The session's script wins, then the custom rules when their switch is on, and only then the
    // preset; an empty script counts as none.
    if (rules.isEmpty()) {
        if (!def.isOn(DefinitionField::CustomRulesSwitch))
            return convertPreset(data, progress, hooks);
        rules = def.customRules();
    }
    if (!writeRulesFile(data.folder(), rules))
        return QStringLiteral("The test could not be generated: the rules file RS.tmp cannot be "
                              "written.");
    return std::nullopt;
}

bool shuffleQuestionsNow(const data::TestData& data) {
    return shouldShuffleQuestions(data.session().questionShuffleMode(),
                                  data.definition().text(DefinitionField::ShuffleQuestions));
}

// Generation, then the shuffles drawn question by question, then "ToUse.dat" written once in
// its final order.
std::optional<GenerationError>
generateAndShuffle(data::TestData& data, PreparationProgress& progress, RandomSource& random) {
    GenerationSettings settings;
    settings.testDataFolder = data.folder();
    // The draw shuffle follows the definition's switch alone, while the question shuffle below
    // also weighs the session's mode.
    settings.shuffleDraw = data.definition().isOn(DefinitionField::ShuffleQuestions);
    settings.textsParsed = static_cast<bool>(data.activeTextParse());
    // The lambda holds data by reference and reads the active text parse on every call, so it must
    // not outlive data; here it lives only as long as settings.
    settings.resolveText = [&data](const QString& text) {
        return data::resolveTextReference(text, data.folder(), data.activeTextParse());
    };
    GeneratedTest test;
    if (auto error = generateTest(settings, progress, random, test)) return error;
    // Both shuffles only rearrange order, and test.write applies it in one pass, so "ToUse.dat" is
    // written just once, already in its final order. The choices are shuffled first, using each
    // question's facts.
    TestOrder order = TestOrder::unchanged(test.count());
    shuffleAnswers([&test](int k) { return test.facts(k); }, progress, random, order);
    if (shuffleQuestionsNow(data)) shuffleQuestions(progress, random, order);
    return test.write(order);
}

// A generated test of fewer than two questions is refused before it replaces the question data
// file, so the pool stays where the next run finds it.
PreparationResult checkGenerated(data::TestData& data, PreparationProgress& progress) {
    // This reads "ToUse.dat", so it must come after the write in generateAndShuffle and before
    // finaliseTest.
    const int questions =
        data::countQuestionRecords(data.folder(), QString::fromLatin1(data::ToUseFileName));
    if (questions >= kMinimumTestQuestions) return PreparationResult::Ready;
    // This path does not go through fail: checkGeneratedTestSize reports the outcome itself and
    // decides the result, and it switches the busy pointer through the callback.
    discardWorkingFiles(data.folder());
    progress.showBox(false);
    progress.setBusyPointer(false);
    return checkGeneratedTestSize(data, questions,
                                  [&progress](bool busy) { progress.setBusyPointer(busy); });
}

} // namespace

PreparationResult prepareStandaloneTest(data::TestData& data, PreparationProgress& progress,
                                        PreparationHooks& hooks, RandomSource& random) {
    // The start hook runs before anything else, so a script can act before the rules are chosen.
    hooks.onQuestionQueryStart();
    hooks.hideSplashWindow();
    if (auto error = writeRules(data, progress, hooks))
        return fail(data, progress, *error + unchangedNote());

    if (auto error = generateAndShuffle(data, progress, random))
        return fail(data, progress, error->message());
    // An EndProgram from the size check has already been reported, so it is returned as it is,
    // without a second message.
    if (checkGenerated(data, progress) == PreparationResult::EndProgram)
        return PreparationResult::EndProgram;
    if (auto error = finaliseTest(data.folder(), progress))
        return fail(data, progress,
                    QStringLiteral("The test could not be generated: ") + *error +
                        QLatin1Char('.') + unchangedNote());
    // The end hook runs only when finalising succeeded.
    hooks.onQuestionQueryEnd();
    return PreparationResult::Ready;
}

PreparationResult prepareStandaloneTest(data::TestData& data, PreparationProgress& progress,
                                        PreparationHooks& hooks) {
    // Seeded from the clock when constructed, and used only for this one preparation.
    ClockRandomSource random;
    return prepareStandaloneTest(data, progress, hooks, random);
}

} // namespace velmora::assembly
