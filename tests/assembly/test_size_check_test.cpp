/*
 * Tests checkGeneratedTestSize over a test data folder made fresh for each test. With two or more
 * questions it returns Ready and says nothing; with fewer it ends the program with an "Invalid
 * Test" message. When the rules make a missed-only retake it instead asks whether to reset the
 * answered-correctly marks, and on yes rewrites both the pool file and the question file. The
 * fixture joins a TestData on the temporary folder, a presenter that records every message and
 * question, and a progress recorder that logs busy-pointer changes through the callback that
 * check() passes in.
 */
#include "assembly/test_size_check.h"
#include "data/test_data.h"
#include "fakes.h"
#include "package_builder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace velmora::assembly {
namespace {

using data::DefinitionField;
using namespace testing;

// Exact wording expected in the reset offer of a missed-only retake that has too few questions
// left.
const QString kNotEnough = QStringLiteral(
    "There are less than 2 questions left that you have not answered correctly.\r\n\r\n"
    "Would you like to reset all questions?");

class TestSizeCheck : public ::testing::Test {
protected:
    // Members are built in declaration order, so folder exists before data is built on its path.
    TestSizeCheck() : data(folder.folder()) {}

    void writeTest(int questions) {
        writeFile(folder.questions(), fileBytes(numbered(1, questions, "C")));
    }
    // Three questions, every one marked answered correctly; the bytes are kept so a test can prove
    // the file was left byte for byte.
    void writeAnsweredPool() {
        std::vector<Question> pool = numbered(1, 3, QStringLiteral("C"));
        for (Question& q : pool)
            q.answeredCorrectly = true;
        poolBytes = fileBytes(pool);
        writeFile(folder.path(data::PoolFileName), poolBytes);
    }
    // The scripttag match makes the definition's custom rules a missed-only retake.
    void missedOnlyRules() {
        data.definition().setText(
            DefinitionField::CustomRules,
            QStringLiteral("RULE 10\r\nmatch scripttag ><MISSED ONLY>>\r\nuse all"));
    }

    // Passes the current question count and a callback that forwards each busy state to the
    // progress recorder, which logs it as an event.
    PreparationResult check() {
        return checkGeneratedTestSize(data, data.questionCount(),
                                      [this](bool busy) { progress.setBusyPointer(busy); });
    }

    TestFolder folder;
    data::TestData data;
    RecordingProgress progress;
    AnsweringPresenter messages;
    QByteArray poolBytes;
};

TEST_F(TestSizeCheck, TwoQuestionsAreATest) {
    writeTest(2);
    EXPECT_EQ(check(), PreparationResult::Ready);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_TRUE(messages.questions.empty());
}

TEST_F(TestSizeCheck, FewerThanTwoIsAnInvalidTest) {
    for (int n : {0, 1}) {
        writeTest(n);
        messages.messages.clear();
        EXPECT_EQ(check(), PreparationResult::EndProgram);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].first, QStringLiteral("Invalid Test"));
        EXPECT_EQ(messages.messages[0].second,
                  QStringLiteral("Generated Test has less than 2 questions, and will therefore now "
                                 "be ended (valid tests must have 2 or more questions)."));
    }
}

// Answering no ends the program after the single question and leaves the pool file exactly as
// written.
TEST_F(TestSizeCheck, MissedOnlyRetakeOffersTheResetAndNoLeavesThePool) {
    writeTest(0);
    writeAnsweredPool();
    missedOnlyRules();
    messages.yes = false;
    EXPECT_EQ(check(), PreparationResult::EndProgram);
    ASSERT_EQ(messages.questions.size(), 1u);
    EXPECT_EQ(messages.questions[0].first, QStringLiteral("Not Enough Questions"));
    EXPECT_EQ(messages.questions[0].second, kNotEnough);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(readFile(folder.path(data::PoolFileName)), poolBytes);
}

// Answering yes sets all three records to "0", keeps their IDs, shows "Success" and brackets the
// work with a busy and then a default pointer.
TEST_F(TestSizeCheck, YesResetsEveryAnsweredCorrectlyMark) {
    writeTest(1);
    writeAnsweredPool();
    missedOnlyRules();
    messages.yes = true;
    EXPECT_EQ(check(), PreparationResult::EndProgram);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].first, QStringLiteral("Success"));
    EXPECT_EQ(messages.messages[0].second,
              QStringLiteral("All Questions have been reset.\r\n\r\nThe test will need to be "
                             "restarted in order for the changes to be applied."));
    const auto records = recordsIn(folder.path(data::PoolFileName));
    ASSERT_EQ(records.size(), 3u);
    for (const auto& r : records) {
        EXPECT_EQ(r.text(data::QuestionField::AnsweredCorrectly), QStringLiteral("0"));
        EXPECT_EQ(r.id().isEmpty(), false);
    }
    EXPECT_EQ(progress.events, (QStringList{"pointer:busy", "pointer:default"}));
    // The question data file, which the next run draws from, is reset too.
    for (const auto& r : recordsIn(folder.questions()))
        EXPECT_EQ(r.text(data::QuestionField::AnsweredCorrectly), QStringLiteral("0"));
}

// Called with a count of 0 and no progress callback; with no pool file the reset fails and neither
// the pool file nor the question file is created.
TEST_F(TestSizeCheck, ResetWithoutAnyPoolFileFailsAndCreatesNothing) {
    missedOnlyRules();
    messages.yes = true;
    EXPECT_EQ(checkGeneratedTestSize(data, 0), PreparationResult::EndProgram);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].first, QStringLiteral("Reset Failed"));
    EXPECT_FALSE(QFileInfo::exists(folder.path(data::PoolFileName)));
    EXPECT_FALSE(QFileInfo::exists(folder.questions()));
}

// A script's rules count on their own; once set, the definition's missed-only rules no longer
// decide.
TEST_F(TestSizeCheck, ScriptRulesCanMakeAMissedOnlyRetake) {
    data.session().setRulesScript(QStringLiteral("match scripttag ><MISSED ONLY>>"));
    EXPECT_TRUE(isMissedOnlyRetake(data));
    data.session().setRulesScript(QStringLiteral("use all"));
    missedOnlyRules(); // a script's rules take the place of the definition's
    EXPECT_FALSE(isMissedOnlyRetake(data));
}

} // namespace
} // namespace velmora::assembly
