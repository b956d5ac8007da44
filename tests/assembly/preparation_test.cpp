/*
 * Exercises prepareStandaloneTest from end to end against a temporary package folder. The
 * Preparation fixture binds a TestData to a TestFolder and hands it, with recording progress,
 * recording hooks and a seeded random source, to each run. Each test writes a question pool, sets
 * definition fields through set() and calls prepare(). It then checks the result code, the
 * question file left behind, the other files in the folder, and the recorded hook calls, statuses
 * and step reports. Parameterized suites walk every preset row, the failure cases and two
 * fixed-seed byte digests, so a change in draw order, shuffling or file handling shows up as a
 * mismatch.
 */
#include "assembly/generation.h"
#include "assembly/preparation.h"
#include "assembly/test_size_check.h"
#include "data/scramble.h"
#include "data/test_data.h"
#include "fakes.h"
#include "package_builder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace velmora::assembly {
namespace {

using data::DefinitionField;
using namespace testing;

// Stands in for the user-facing hooks: each callback appends a tag to calls, so tests can check
// both which hooks ran and in what order, and the count window returns whatever countAnswer holds.
class RecordingHooks final : public PreparationHooks {
public:
    void onQuestionQueryStart() override { calls.append(QStringLiteral("start")); }
    void hideSplashWindow() override { calls.append(QStringLiteral("splash")); }
    // Records the window's title and the total it offers, e.g. "count:Algebra I:18" for an
    // 18-question pool, then hands back the scripted answer.
    std::optional<QString> chooseQuestionCount(const QString& title,
                                               const QuestionCountChoice& choice) override {
        calls.append(QStringLiteral("count:") + title + QLatin1Char(':') + choice.totalText);
        return countAnswer;
    }
    void onQuestionQueryEnd() override { calls.append(QStringLiteral("end")); }

    QStringList calls;
    std::optional<QString> countAnswer;
};

class Preparation : public ::testing::Test {
protected:
    // data takes the folder's path, so folder must be built first; declaring folder before data
    // below guarantees that order.
    Preparation() : data(folder.folder()) {}

    // A void helper so ASSERT_TRUE can stop the calling test at once when the definition refuses a
    // value.
    void set(DefinitionField field, const QString& value) {
        ASSERT_TRUE(data.definition().setText(field, value));
    }
    PreparationResult prepare() { return prepareStandaloneTest(data, progress, hooks, random); }
    QStringList testIds() const { return idsIn(folder.questions()); }
    // A refused run must leave the question file byte-identical to the written pool and create
    // neither the pool copy nor the to-use file.
    void expectPackageUntouched() {
        EXPECT_EQ(readFile(folder.questions()), folder.poolBytes);
        EXPECT_FALSE(folder.exists(data::PoolFileName));
        EXPECT_FALSE(folder.exists(data::ToUseFileName));
    }

    TestFolder folder;
    data::TestData data;
    RecordingProgress progress;
    RecordingHooks hooks;
    // A fixed seed makes every shuffling run draw the same order each time.
    SeededRandomSource random{7};
    // Collects the message boxes; the failure tests expect exactly one per run.
    AnsweringPresenter messages;
};

// Weights 1..9 then 1..9 again: ids 1..18.
std::vector<Question> weightedPool() {
    std::vector<Question> pool = numbered(1, 18, QStringLiteral("Math"));
    for (int i = 0; i < 18; ++i)
        pool[static_cast<std::size_t>(i)].weight = i % 9 + 1;
    // Ids 5 and 14, both weight 5, are the only Geometry questions, so the Geometry preset draws
    // exactly those two and the Medium rows include them.
    pool[4].category = QStringLiteral("Geometry");
    pool[13].category = QStringLiteral("Geometry");
    return pool;
}

// One preset row: the preset text, the count field as typed, and the ids the question file must
// hold.
struct PresetCase {
    const char* preset;
    const char* count;
    QStringList ids;
};

class PresetPreparation : public Preparation, public ::testing::WithParamInterface<PresetCase> {};

// Without question shuffling the chosen questions keep pool order; afterwards the pool copy must
// equal the original bytes and no to-use or temporary file may remain.
TEST_P(PresetPreparation, DrawsThePresetsQuestionsInPoolOrder) {
    folder.writePool(weightedPool());
    set(DefinitionField::Preset, QString::fromLatin1(GetParam().preset));
    set(DefinitionField::QuestionCount, QString::fromLatin1(GetParam().count));
    ASSERT_EQ(prepare(), PreparationResult::Ready);
    EXPECT_EQ(testIds(), GetParam().ids);
    EXPECT_EQ(readFile(folder.path(data::PoolFileName)), folder.poolBytes);
    EXPECT_FALSE(folder.exists(data::ToUseFileName));
    EXPECT_FALSE(folder.exists("RS.tmp"));
}

// Worked row: "Balance Medium1" matches weights 2..8, i.e. ids 2..8 and 11..17; a count of 8 takes
// the first eight in pool order, giving 2..8 then 11. A count of "0" or "ALL" takes every match.
INSTANTIATE_TEST_SUITE_P(
    EveryRow, PresetPreparation,
    ::testing::Values(PresetCase{"Questions from any category or weight", "0", idRange(1, 18)},
                      PresetCase{"", "3", idRange(1, 3)},
                      PresetCase{"Questions from Geometry", "0", {"5", "14"}},
                      PresetCase{"Easy Questions", "4", {"1", "2", "3", "10"}},
                      PresetCase{"Medium Questions", "ALL", {"4", "5", "6", "13", "14", "15"}},
                      PresetCase{"Hard Questions", "0", {"7", "8", "9", "16", "17", "18"}},
                      PresetCase{"Easy/Medium", "7", {"1", "2", "3", "4", "5", "6", "10"}},
                      PresetCase{"Medium/Hard", "2", {"4", "5"}},
                      PresetCase{"Balance Medium1", "8", idRange(2, 8) + QStringList{"11"}},
                      PresetCase{"Balance Medium2", "5", idRange(3, 7)},
                      PresetCase{"Balanced Easy", "0", idRange(1, 7) + idRange(10, 16)},
                      PresetCase{"Balanced Hard", "3", {"3", "4", "5"}},
                      PresetCase{"Only weight 7 questions", "0", {"7", "16"}}));

TEST_F(Preparation, FinalisingKeepsThePoolAndReportsEachStep) {
    folder.writePool(weightedPool());
    set(DefinitionField::Preset, QStringLiteral("Hard Questions"));
    set(DefinitionField::QuestionCount, QStringLiteral("2"));
    ASSERT_EQ(prepare(), PreparationResult::Ready);
    // ChooseCount is unset, so no count window is offered and only start, splash and end appear.
    EXPECT_EQ(hooks.calls, (QStringList{"start", "splash", "end"}));
    EXPECT_EQ(progress.statuses.last(), QStringLiteral("Finalizing Test Prep ..."));
    // Finalising reports four steps, so the last four step records climb from one to four of four.
    const std::vector<StepState> finalSteps(progress.steps.end() - 4, progress.steps.end());
    EXPECT_EQ(finalSteps, (std::vector<StepState>{{1, 1, 4}, {1, 2, 4}, {1, 3, 4}, {1, 4, 4}}));
    // The run ends with the box hidden, the pointer reset and the host shrunk, in that order.
    EXPECT_EQ(progress.events.mid(progress.events.size() - 3),
              (QStringList{"box:hidden", "pointer:default", "host:shrink"}));
    // The working copy must exist after a successful run.
    EXPECT_TRUE(folder.exists(data::WorkingFileName));
}

// Returns 0 when stat fails, so two missing files would compare as equal inodes.
ino_t inodeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// The pool copy "Working.dat" holds the pool. The pool moves to "OrigQ.dat" unless a name outside
// the folder shares its bytes: then "OrigQ.dat" is a copy, and resetting its marks leaves that
// name's bytes alone.
TEST_F(Preparation, PoolKeptAsOrigQWithoutTouchingAnotherNameOfIt) {
    // Runs once with the pool as the only name of its bytes and once with a hard link outside the
    // folder sharing them.
    for (bool outsideName : {false, true}) {
        folder.writePool(weightedPool());
        const QString outside = folder.path("outside.dat");
        // Drops the link left by the previous pass so the first pass starts with no second name.
        QFile::remove(outside);
        if (outsideName) {
            ASSERT_EQ(::link(QFile::encodeName(folder.questions()).constData(),
                             QFile::encodeName(outside).constData()),
                      0);
        }
        // The pool's inode before preparing, to tell a rename from a copy afterwards.
        const ino_t pool = inodeOf(folder.questions());
        set(DefinitionField::CustomRulesSwitch, QStringLiteral("1"));
        set(DefinitionField::CustomRules, QStringLiteral("RULE 10\r\nuse all"));
        ASSERT_EQ(prepare(), PreparationResult::Ready);
        EXPECT_EQ(readFile(folder.path(data::WorkingFileName)), folder.poolBytes);
        EXPECT_EQ(readFile(folder.path(data::PoolFileName)), folder.poolBytes);
        // The same inode means the pool file was moved to the pool name; a different one means it
        // was copied because another name shares its bytes.
        EXPECT_EQ(inodeOf(folder.path(data::PoolFileName)) == pool, !outsideName) << outsideName;
        if (!outsideName) continue;
        // Resetting the marks rewrites the pool copy; the outside link keeps the original bytes
        // only if that copy is a separate file.
        ASSERT_TRUE(resetAnsweredCorrectlyMarks(folder.folder()));
        EXPECT_EQ(readFile(outside), folder.poolBytes);
    }
}

// "Only weight 7" draws ids 7 and 16; with ShuffleQuestions on, both the answer and the question
// shuffle report their progress.
TEST_F(Preparation, ProgressTextsInOrder) {
    folder.writePool(weightedPool());
    set(DefinitionField::Preset, QStringLiteral("Only weight 7"));
    set(DefinitionField::QuestionCount, QStringLiteral("0"));
    set(DefinitionField::ShuffleQuestions, QStringLiteral("1"));
    ASSERT_EQ(prepare(), PreparationResult::Ready);
    // RULE 10 / match weight 7 / use 18 / (empty): four lines.
    EXPECT_EQ(
        progress.statuses,
        (QStringList{"Formatting Questions ...", "Initializing:  0 % complete",
                     "Initializing:  25 % complete", "Initializing:  50 % complete",
                     "Initializing:  75 % complete", "Initializing:  100 % complete",
                     "Shuffling Answers", "Shuffling Questions", "Finalizing Test Prep ..."}));
    // draw: 2 of 2; answers: 2 records; questions: 2 records; finalising.
    EXPECT_EQ(progress.steps, (std::vector<StepState>{{0, 1, 4},
                                                      {0, 1, 4},
                                                      {0, 1, 4},
                                                      {0, 2, 4},
                                                      {1, 1, 4},
                                                      {1, 2, 4},
                                                      {1, 1, 4},
                                                      {1, 2, 4},
                                                      {1, 3, 4},
                                                      {1, 4, 4}}));
}

// The session's rules script wins over the custom rules, which win over the preset even though a
// preset is set.
TEST_F(Preparation, RulesScriptComesBeforeCustomRulesAndCustomRulesBeforePreset) {
    folder.writePool(weightedPool());
    set(DefinitionField::Preset, QStringLiteral("Hard Questions"));
    set(DefinitionField::CustomRules, QStringLiteral("match weight 1\r\nuse all"));
    set(DefinitionField::CustomRulesSwitch, QStringLiteral("1"));
    data.session().setRulesScript(QStringLiteral("match weight 2\r\nuse all"));
    ASSERT_EQ(prepare(), PreparationResult::Ready);
    // Weight 2 matches ids 2 and 11.
    EXPECT_EQ(testIds(), (QStringList{"2", "11"}));

    // A second package copies the definition but has a fresh session without a rules script, so
    // the custom rules apply and weight 1 gives ids 1 and 10.
    TestFolder second;
    second.writePool(weightedPool());
    data::TestData other(second.folder());
    other.definition() = data.definition();
    ASSERT_EQ(prepareStandaloneTest(other, progress, hooks, random), PreparationResult::Ready);
    EXPECT_EQ(idsIn(second.questions()), (QStringList{"1", "10"}));
}

// With ChooseCount set, the count window is asked after the splash closes, and its answer replaces
// the definition's count "0".
TEST_F(Preparation, CountWindowAnswerDecidesTheCount) {
    folder.writePool(weightedPool());
    set(DefinitionField::Title, QStringLiteral("Algebra I"));
    set(DefinitionField::Preset, QStringLiteral("Questions from any category or weight"));
    set(DefinitionField::QuestionCount, QStringLiteral("0"));
    set(DefinitionField::ChooseCount, QStringLiteral("1"));
    // A leading blank is accepted: " 4" still yields four questions.
    hooks.countAnswer = QStringLiteral(" 4");
    ASSERT_EQ(prepare(), PreparationResult::Ready);
    // The window is offered the title and the total of 18 matching questions.
    EXPECT_EQ(hooks.calls, (QStringList{"start", "splash", "count:Algebra I:18", "end"}));
    EXPECT_EQ(testIds(), idRange(1, 4));
    // The run opens with an empty status, then the panel is hidden and shown again.
    EXPECT_EQ(progress.events.mid(0, 3), (QStringList{"status:", "panel:hidden", "panel:shown"}));
}

// The session command "Off" beats ShuffleQuestions=1 in the definition, so the six ids must
// strictly increase.
TEST_F(Preparation, SessionShuffleModeOverridesTheDefinition) {
    folder.writePool(weightedPool());
    set(DefinitionField::Preset, QStringLiteral(""));
    set(DefinitionField::QuestionCount, QStringLiteral("6"));
    set(DefinitionField::ShuffleQuestions, QStringLiteral("1"));
    data.session().setQuestionShuffleModeCommand(QStringLiteral("Off"));
    ASSERT_EQ(prepare(), PreparationResult::Ready);
    const QStringList ids = testIds(); // shuffled draw, kept in pool order
    ASSERT_EQ(ids.size(), 6);
    for (int i = 1; i < ids.size(); ++i)
        EXPECT_LT(ids[i - 1].toInt(), ids[i].toInt());
}

// The session mode "On" shuffles even though the definition leaves question shuffling off.
TEST_F(Preparation, SessionShuffleModeOnShufflesAnUnshuffledDraw) {
    folder.writePool(weightedPool());
    set(DefinitionField::Preset, QStringLiteral(""));
    set(DefinitionField::QuestionCount, QStringLiteral("4"));
    data.session().setQuestionShuffleMode(QStringLiteral("On"));
    // No choice shuffling here; swaps: k=1 with 4, k=2 with 2, k=3 with 1, k=4 with 3.
    ScriptedRandom scripted({0.9, 0.3, 0.1, 0.6});
    // Each scripted value r picks swap slot int(r*4)+1 among 4 questions: 0.9 gives 4, 0.3 gives
    // 2, 0.1 gives 1, 0.6 gives 3.
    ASSERT_EQ(prepareStandaloneTest(data, progress, hooks, scripted), PreparationResult::Ready);
    // 1234 -> 4231 -> 4231 -> 3241 -> 3214
    EXPECT_EQ(testIds(), (QStringList{"3", "2", "1", "4"}));
    // Exactly one value per question, so no choice shuffle drew from the source.
    EXPECT_EQ(scripted.advances, 4);
}

// A test of several hundred questions is read and written in several batches: every record of
// the pool comes out once, as stored, in the shuffled order.
TEST_F(Preparation, ALargeShuffledTestHoldsEveryRecordOnce) {
    // 300 records force several batches; choice shuffle is off on every record, so each record
    // keeps its bytes and only the order can change.
    std::vector<Question> pool = numbered(1, 300, QStringLiteral("Large"));
    for (Question& q : pool)
        q.choiceShuffle = false;
    folder.writePool(pool);
    set(DefinitionField::CustomRulesSwitch, QStringLiteral("1"));
    set(DefinitionField::CustomRules, QStringLiteral("RULE 10\r\nuse all"));
    set(DefinitionField::ShuffleQuestions, QStringLiteral("1"));
    ASSERT_EQ(prepare(), PreparationResult::Ready);
    const QByteArray test = readFile(folder.questions());
    // The rules use every question, so the test file is exactly as long as the pool.
    ASSERT_EQ(test.size(), folder.poolBytes.size());
    std::vector<QByteArray> written, stored;
    for (qsizetype at = 0; at < test.size(); at += data::QuestionRecordSize) {
        written.push_back(test.mid(at, data::QuestionRecordSize));
        stored.push_back(folder.poolBytes.mid(at, data::QuestionRecordSize));
    }
    // Record by record the file must differ from the pool, which shows the order really changed.
    EXPECT_NE(written, stored);
    std::sort(written.begin(), written.end());
    std::sort(stored.begin(), stored.end());
    // After sorting both lists match, so each stored record appears exactly once.
    EXPECT_EQ(written, stored);
}

// Checks that a choice shuffle moves each choice's stored bytes together with its correct flag,
// and only on questions with choice shuffle on.
TEST_F(Preparation, ChoicesAndFlagsMoveTogetherInTheirStoredForm) {
    Question mc;
    mc.id = QStringLiteral("1");
    mc.choiceShuffle = true;
    mc.choices = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                  QStringLiteral("d")};
    mc.correct = QStringLiteral("A");
    Question tf = mc;
    tf.id = QStringLiteral("2");
    // Kind "2" is a true/false question; it stays in order despite choiceShuffle.
    tf.kind = QStringLiteral("2");
    Question fixed = mc;
    fixed.id = QStringLiteral("3");
    fixed.choiceShuffle = false;
    folder.writePool({mc, tf, fixed});
    const std::vector<data::QuestionRecord> before = recordsIn(folder.questions());
    set(DefinitionField::Preset, QStringLiteral(""));
    set(DefinitionField::QuestionCount, QStringLiteral("0"));
    // Only mc consumes a random value: tf and fixed are left alone and question shuffling is off.
    ScriptedRandom scripted({0.2}); // order 2 for the one shuffled question
    ASSERT_EQ(prepareStandaloneTest(data, progress, hooks, scripted), PreparationResult::Ready);

    const std::vector<data::QuestionRecord> after = recordsIn(folder.questions());
    ASSERT_EQ(after.size(), 3u);
    QStringList choices;
    for (int i = 0; i < 8; ++i)
        choices.append(after[0].choice(i));
    // The four filled choices move; the four unused slots stay empty.
    EXPECT_EQ(choices, (QStringList{"b", "d", "c", "a", "", "", "", ""}));
    // "a" was correct in slot A and now sits at index 3, so the flag followed it.
    EXPECT_TRUE(after[0].isCorrectChoice(3));
    EXPECT_FALSE(after[0].isCorrectChoice(0));
    // Stored bytes moved unchanged: old B's stored form is now in slot A.
    EXPECT_EQ(after[0].raw(data::QuestionField::Choice, 0),
              before[0].raw(data::QuestionField::Choice, 1));
    EXPECT_EQ(after[0].raw(data::QuestionField::CorrectFlag, 3),
              before[0].raw(data::QuestionField::CorrectFlag, 0));
    EXPECT_EQ(after[1], before[1]); // true/false: never reordered
    EXPECT_EQ(after[2], before[2]); // choice shuffle off
}

struct FailureCase {
    const char* name;      // the case's name in the test list
    const char* preset;    // used when rules is nullptr
    const char* rules;     // custom rules
    const char* mentioned; // the message names it
};

class FailedPreparation : public Preparation, public ::testing::WithParamInterface<FailureCase> {};

// A refused test returns EndProgram with the package untouched, shows one message under the
// generation-failed title naming the problem, and skips the end hook.
TEST_P(FailedPreparation, LeavesThePackageAsItWasAndTellsTheAuthor) {
    folder.writePool(weightedPool());
    set(DefinitionField::QuestionCount, QStringLiteral("3"));
    if (GetParam().rules) {
        set(DefinitionField::CustomRulesSwitch, QStringLiteral("1"));
        set(DefinitionField::CustomRules, QString::fromLatin1(GetParam().rules));
    } else {
        set(DefinitionField::Preset, QString::fromLatin1(GetParam().preset));
    }
    EXPECT_EQ(prepare(), PreparationResult::EndProgram);
    expectPackageUntouched();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].first, QString::fromLatin1(kGenerationFailedTitle));
    EXPECT_TRUE(messages.messages[0].second.contains(QString::fromLatin1(GetParam().mentioned)))
        << messages.messages[0].second.toStdString();
    EXPECT_FALSE(hooks.calls.contains(QStringLiteral("end")));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedPreparation,
    ::testing::Values(
        FailureCase{"UnknownPreset", "Unknown preset", nullptr, "\"Unknown preset\""},
        FailureCase{"PresetRuleWithoutRange", "Only weight", nullptr, "Rule line 2: match weight"},
        FailureCase{"CustomRuleWithBadRange", nullptr, "RULE 10\r\nmatch weight range 1-x\r\nuse 3",
                    "Rule line 2: match weight range 1-x"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// With only the data folder set, generateTest returns true yet leaves the package as it was.
TEST_F(Preparation, MissingRulesFileLeavesThePackageAsItWas) {
    folder.writePool(weightedPool());
    GenerationSettings settings;
    settings.testDataFolder = folder.folder();
    ASSERT_TRUE(generateTest(settings, progress, random));
    expectPackageUntouched();
}

} // namespace
} // namespace velmora::assembly

namespace velmora::assembly {
namespace {

// Rules that select fewer than two questions: the test is refused before it replaces the
// question data file, so running the client again finds the same pool (and says the same).
TEST_F(Preparation, TooSmallATestLeavesThePoolForTheNextRun) {
    // One rule set matches nothing, the other takes a single Geometry question; both give fewer
    // than two.
    for (const char* rules : {"RULE 10\r\nmatch category >Nothing<\r\nuse all",
                              "RULE 10\r\nmatch category >Geometry<\r\nuse 1"}) {
        folder.writePool(weightedPool());
        set(DefinitionField::CustomRulesSwitch, QStringLiteral("1"));
        set(DefinitionField::CustomRules, QString::fromLatin1(rules));
        // The second run finds the same pool and must fail the same way.
        for (int run = 1; run <= 2; ++run) {
            // Cleared so each run's message count is checked on its own.
            messages.messages.clear();
            EXPECT_EQ(prepare(), PreparationResult::EndProgram) << rules << " run " << run;
            ASSERT_EQ(messages.messages.size(), 1u) << rules;
            EXPECT_EQ(messages.messages[0].first, QStringLiteral("Invalid Test"));
            EXPECT_EQ(readFile(folder.questions()), folder.poolBytes) << rules << " run " << run;
            EXPECT_FALSE(folder.exists(data::PoolFileName));
            EXPECT_FALSE(folder.exists(data::ToUseFileName));
        }
    }
}

// A question data file that is a folder or a pipe is named in the message (not the working copy
// made from it), and nothing is changed or left behind.
TEST_F(Preparation, QuestionFileThatIsNoFileIsNamed) {
    // Once with a directory and once with a named pipe at the question file's path.
    for (bool pipe : {false, true}) {
        // Clears what the previous pass left there: a pipe through remove, a directory through
        // removeRecursively.
        QFile::remove(folder.questions());
        QDir(folder.questions()).removeRecursively();
        if (pipe)
            ASSERT_EQ(::mkfifo(QFile::encodeName(folder.questions()).constData(), 0600), 0);
        else
            ASSERT_TRUE(QDir().mkdir(folder.questions()));
        set(DefinitionField::CustomRulesSwitch, QStringLiteral("1"));
        set(DefinitionField::CustomRules, QStringLiteral("RULE 10\r\nuse all"));
        messages.messages.clear();
        EXPECT_EQ(prepare(), PreparationResult::EndProgram);
        ASSERT_EQ(messages.messages.size(), 1u);
        const QString text = messages.messages[0].second;
        // The message must name the question file's own path.
        EXPECT_TRUE(text.contains(folder.questions() + " is not a regular file"))
            << text.toStdString();
        EXPECT_FALSE(folder.exists(data::PoolFileName));
        EXPECT_FALSE(folder.exists(data::ToUseFileName));
        // Nothing at the path is replaced: the directory stays a directory and the pipe does not
        // become one.
        EXPECT_EQ(QFileInfo(folder.questions()).isDir(), !pipe);
    }
}

// A pool of every shape the shuffles meet: multiple choice with and without choice shuffle, with
// gaps between the choices, other answer kinds; texts with and without the searched word.
std::vector<Question> mixedPool() {
    // 40 questions so that the moduli below meet in many combinations.
    std::vector<Question> pool = numbered(1, 40, QStringLiteral("Mixed"));
    for (int i = 0; i < 40; ++i) {
        Question& q = pool[static_cast<std::size_t>(i)];
        q.weight = i % 9 + 1;
        // Every fifth question (i = 0, 5, ...) is kind "2".
        q.kind = i % 5 == 0 ? QStringLiteral("2") : QStringLiteral("1");
        // Choice shuffle is off when i%7 is 3, e.g. i = 3, 10, 17.
        q.choiceShuffle = i % 7 != 3;
        // Texts with i%3 non-zero contain "about rivers", the others "of hills".
        q.text = QStringLiteral("Question %1 %2").arg(i).arg(i % 3 ? "about rivers" : "of hills");
        q.choices = {};
        // Question i gets 2 + i%7 choice slots, leaving slot c empty when (c+i)%4 is 1; for i = 3
        // the slots 0..4 hold "0", "3", empty, "9", "12".
        for (int c = 0; c < 2 + i % 7; ++c)
            if ((c + i) % 4 != 1) q.choices[static_cast<std::size_t>(c)] = QString::number(c * i);
        // The correct letter cycles A, B, C.
        q.correct = QString(QChar(u'A' + i % 3));
    }
    return pool;
}

// One digest row: the custom rules, the session's shuffle mode, the bytes cut from the pool, the
// number of records the test file must hold and its SHA-256 digest.
struct DigestCase {
    const char* rules;
    const char* questionShuffleMode; // the session's; empty: the definition decides (on)
    int cutBytes;                    // bytes cut from the end of the pool
    int questions;
    const char* sha256;
};

class FixedSeed : public Preparation, public ::testing::WithParamInterface<DigestCase> {};

// The test file a fixed seed gives stays the same byte for byte: the digests were taken from the
// record-by-record implementation (every record read, decoded and written on its own).
TEST_P(FixedSeed, GivesTheSameTestFileByteForByte) {
    // Seeds the scramble source before writing, so the stored pool bytes are the same on every
    // run.
    data::seedScrambleRandom(11);
    folder.writePool(mixedPool());
    // Rewrites the question file with cutBytes removed from its end.
    writeFile(folder.questions(), folder.poolBytes.chopped(GetParam().cutBytes));
    set(DefinitionField::CustomRulesSwitch, QStringLiteral("1"));
    set(DefinitionField::CustomRules, QString::fromLatin1(GetParam().rules));
    set(DefinitionField::ShuffleQuestions, QStringLiteral("1"));
    // An empty mode string leaves the definition's ShuffleQuestions in charge.
    if (*GetParam().questionShuffleMode)
        data.session().setQuestionShuffleMode(QString::fromLatin1(GetParam().questionShuffleMode));
    // Reseeded just before preparing, so the run's draws do not depend on how many values writing
    // the pool used.
    data::seedScrambleRandom(12);
    ASSERT_EQ(prepare(), PreparationResult::Ready);
    const QByteArray test = readFile(folder.questions());
    // A cut record still comes out at full record size.
    EXPECT_EQ(test.size(), GetParam().questions * data::QuestionRecordSize);
    EXPECT_EQ(QCryptographicHash::hash(test, QCryptographicHash::Sha256).toHex().toStdString(),
              GetParam().sha256);
}

// The first row draws 34 of the 40 questions across three rule blocks; the second, with the
// session mode "off", shuffles answers only.
INSTANTIATE_TEST_SUITE_P(
    Shuffles, FixedSeed,
    ::testing::Values(
        DigestCase{"RULE 10\r\nmatch weight range 2-8\r\nuse 12\r\nRULE 10\r\nmatch question "
                   ">ABOUT<\r\nuse all\r\nRULE 10\r\nuse 5",
                   "", 0, 34, "f7e674b06ed02e3e811a8676362b61b76e235d1cd71a1a0cb71abbf68e593cae"},
        // Answers shuffled, questions left in the order drawn; the pool's last record is cut to
        // two thirds and drawn completed.
        DigestCase{"RULE 10\r\nmatch answer >1<\r\nuse 7\r\nRULE 10\r\nuse all", "off",
                   data::QuestionRecordSize / 3, 40,
                   "f4f791b6362b949bb6f8d690d14c7600e239d3cda55e2490e626faae3b2c010c"}));

} // namespace
} // namespace velmora::assembly
