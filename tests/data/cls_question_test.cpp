/*
 * Tests the text reference conventions and the question and session accessors that read vmqd.dat
 * through TestData. TextReferenceTest gives each test a temporary folder with a trailing
 * separator, on which resolveTextReference and resolveExplanationReference look up referenced
 * files. QuestionAccessTest writes two question records and intro.txt into that folder, resets the
 * question states for two questions, and reads them through a clsQuestion bound to the TestData.
 * Other tests change the file, the current record or the data hooks (pointValue, elapsedTime,
 * textParse) and check what the accessors give back.
 */
#include "data/cls_question.h"
#include "data/cls_session.h"
#include "data/question_file.h"
#include "recording_presenter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velmora::data;
using velmora::data::testing::RecordingPresenter;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class TextReferenceTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The trailing slash lets a referenced file name be appended directly.
    QString folder() const { return dir.path() + "/"; }
};

class QuestionAccessTest : public TextReferenceTest {
protected:
    // Record 1 has empty choices at indices 4 to 6 with "eta" at index 7, marks choices 1 and 3
    // correct, and has a script with two qinfo blocks and tags that differ only in case; record 2
    // has an eight-digit ID.
    void SetUp() override {
        QuestionRecord first;
        first.setId("12");
        first.setAnswerKind("1");
        const char* choices[] = {"alpha", "beta", "gamma", "delta", "", "", "", "eta"};
        for (int i = 0; i < 8; ++i)
            first.setChoice(i, QString::fromLatin1(choices[i]));
        first.setCorrectChoice(1, true);
        first.setCorrectChoice(3, true);
        first.setCategory("Algebra");
        first.setScoreWeight(5);
        first.setExhibit("map.gif");
        first.setQuestionText("\\\\FILE: intro.txt ");
        first.setExplanation("\\\\blank: nothing");
        first.setScript("sub x\r\n<qinfo><level>hard</level><Level>x</Level></qinfo>"
                        "<qinfo><level>second</level></qinfo>");
        QuestionRecord second;
        second.setId("12345678");
        second.setAnswerKind("3");
        second.setChoice(0, "Paris");
        second.setCorrectChoice(0, true);
        writeFile(dir.filePath("vmqd.dat"), first.bytes() + second.bytes());
        writeFile(dir.filePath("intro.txt"), "a\r\nb");
        data.questionStates().reset(2);
    }
    // dir lives in the base class and is built first, so data can open its path; question keeps a
    // reference to data.
    QuestionAccessTest() : data(dir.path()), question(data) {}
    TestData data;
    clsQuestion question;
};

} // namespace

// The \\file: prefix is matched in any case after leading spaces, and the name is trimmed and
// found case-insensitively. File lines are rejoined with CRLF, a lone CR included, and end with
// one CRLF unless the file is empty: "a\nb\n\nc" becomes "a\r\nb\r\n\r\nc\r\n". A missing or empty
// name gives the placeholder, \\blank: gives empty text, and any other text comes back unchanged.
TEST_F(TextReferenceTest, Convention) {
    writeFile(dir.filePath("intro.txt"), "a\r\nb");
    writeFile(dir.filePath("unix.txt"), "a\nb\n\nc");
    writeFile(dir.filePath("Mixed.TXT"), "one\rtwo\r\n");
    writeFile(dir.filePath("empty.txt"), "");
    QDir(dir.path()).mkdir("texts");
    writeFile(dir.filePath("texts/in.txt"), "inside");
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"\\\\FILE: intro.txt ", "a\r\nb\r\n"},
        {"\\\\file:intro.txt\r\n", "a\r\nb\r\n"},
        {"  \\\\File:intro.txt", "a\r\nb\r\n"},
        {"\\\\file:unix.txt", "a\r\nb\r\n\r\nc\r\n"},
        {"\\\\file:mixed.txt", "one\r\ntwo\r\n"},
        {"\\\\file:empty.txt", ""},
        // a name that begins with a separator is still inside the test data folder
        {"\\\\file:\\texts\\In.txt", "inside\r\n"},
        {"\\\\file:/texts/in.txt", "inside\r\n"},
        {"\\\\file:\\\\texts\\in.txt", "inside\r\n"},
        {"\\\\file:missing.txt", "[Question Text file not found]"},
        {"\\\\file:", "[Question Text file not found]"},
        {"\\\\blank: anything at all", ""},
        {"\\\\BLANK:", ""},
        {"\\\\other: x", "\\\\other: x"},
        {"\\\\", "\\\\"},
        {"\\file:intro.txt", "\\file:intro.txt"},
        {" plain text ", " plain text "},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolveTextReference(QString::fromLatin1(c.text), folder()),
                  QString::fromLatin1(c.expected))
            << c.text;
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.txt"))); // looking never creates a file
}

// The hook first turns "@ref" into a file reference and then runs again on the file's content, so
// it is called twice and the result is "X\r\n"; the explanation call gets no hook and keeps the
// content raw.
TEST_F(TextReferenceTest, ParseRunsFirstAndOnFileContent) {
    writeFile(dir.filePath("t.txt"), "<%x%>");
    int calls = 0;
    const TextParseHook parse = [&](const QString& text) {
        ++calls;
        QString out = text;
        return out.replace("<%x%>", "X").replace("@ref", "\\\\file:t.txt");
    };
    EXPECT_EQ(resolveTextReference("@ref", folder(), parse), "X\r\n");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(resolveExplanationReference("\\\\file:t.txt", folder()), "<%x%>\r\n");
}

// A missing explanation file gives empty text, while question text gets the placeholder.
TEST_F(TextReferenceTest, MissingExplanationFileLeavesTheExplanationEmpty) {
    EXPECT_EQ(resolveExplanationReference("\\\\file:gone.txt", folder()), "");
    EXPECT_EQ(resolveExplanationReference("Because.", folder()), "Because.");
    EXPECT_EQ(resolveTextReference("\\\\file:gone.txt", folder()),
              "[Question Text file not found]");
}

// Letters a to h, in either case, pick choices 0 to 7; any other letter, a digit, an empty string
// or two letters give empty text.
TEST_F(QuestionAccessTest, ChoiceTextByLetter) {
    const struct {
        const char* letter;
        const char* expected;
    } cases[] = {{"a", "alpha"}, {"A", "alpha"}, {"d", "delta"}, {"H", "eta"},
                 {"i", ""},      {"1", ""},      {"", ""},       {"ab", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(question.GetChoiceText(1, QString::fromLatin1(c.letter)),
                  QString::fromLatin1(c.expected))
            << c.letter;
}

// GetID zero-pads to six digits ("12" to "000012") or keeps the last six ("12345678" to "345678");
// GetID_Verbose keeps the stored ID. Correct answer text lists each correct choice followed by
// CRLF. The point value comes from the data.pointValue hook: 0 before it is set, then 2 × 10 = 20.
TEST_F(QuestionAccessTest, Values) {
    EXPECT_EQ(question.GetID(1), "000012");
    EXPECT_EQ(question.GetID(2), "345678");
    EXPECT_EQ(question.GetID_Verbose(2), "12345678");
    EXPECT_EQ(question.GetCorrectAnswerText(1), "beta\r\ndelta\r\n");
    EXPECT_EQ(question.GetCorrectAnswerText(2), "Paris\r\n");
    EXPECT_EQ(question.GetQuestionText(1), "a\r\nb\r\n");
    EXPECT_EQ(question.GetExplanation(1), "");
    EXPECT_EQ(question.GetCategory(1), "Algebra");
    EXPECT_EQ(question.GetScoreWeight(1), 5);
    EXPECT_EQ(question.GetInternalStyle(1), "MC");
    EXPECT_EQ(question.GetInternalStyle(2), "OTHER");
    EXPECT_EQ(question.GetInternalStyle(0), "MC"); // 0 reads record 1
    EXPECT_EQ(question.GetExhibitName(1), "map.gif");
    EXPECT_EQ(question.GetInternalStyle(3), "UNKNOWN"); // past the end: an empty record
    EXPECT_EQ(question.GetPointValue(1), 0.0);
    data.pointValue = [](int n) { return n * 10.0; };
    EXPECT_EQ(question.GetPointValue(2), 20.0);
}

// The first qinfo block wins ("hard", not "second"), and tag names are matched with case; an
// unmatched close tag gives empty, while a stray close tag before the opening one is skipped.
TEST_F(QuestionAccessTest, ScriptTags) {
    EXPECT_EQ(question.GetScriptTagValue(1, "level"), "hard");
    EXPECT_EQ(question.GetScriptTagValue(1, "Level"), "x");
    EXPECT_EQ(question.GetScriptTagValue(1, "missing"), "");
    EXPECT_EQ(question.GetScriptTagValue(2, "level"), "");
    EXPECT_EQ(firstElementContent("<a>1</b>", "a"), "");
    EXPECT_EQ(firstElementContent("</a><a>1</a>", "a"), "1");
}

// Before any visit record 2 reports a quoted no-answer text and record 1 "[None]"; after
// recordLeave the typed answer is trimmed and quoted, the view count is 1, and an index past the
// end gives -1.
TEST_F(QuestionAccessTest, StudentState) {
    EXPECT_EQ(question.GetStudentAnswerText(2), "\"[No Answer Given]\"");
    EXPECT_EQ(question.GetStudentAnswerText(1), "[None]");
    LeaveState leave;
    leave.typedAnswerQuestion = true;
    leave.typedAnswer = " Paris ";
    data.questionStates().recordLeave(2, leave, "345678");
    EXPECT_EQ(question.GetStudentAnswerText(2), "\"Paris\"");
    EXPECT_EQ(question.GetTimesViewed(2), 1);
    EXPECT_EQ(question.GetTimesViewed(3), -1);
    EXPECT_EQ(question.GetAnswerStatus(2), 0);
    EXPECT_EQ(question.GetLastNumber(), 2);
    EXPECT_EQ(question.GetLastID(), "345678");
}

// Putting a directory where the file was makes it unreadable; the accessors return "ERROR" or
// empty text, and the presenter is never asked to show anything.
TEST_F(QuestionAccessTest, UnreadableFileGivesErrorWithoutWaiting) {
    RecordingPresenter presenter;
    QFile::remove(dir.filePath("vmqd.dat"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("vmqd.dat"));
    EXPECT_EQ(question.GetScript(1), "ERROR");
    EXPECT_EQ(question.GetInternalStyle(1), "ERROR");
    EXPECT_EQ(question.GetExhibitName(1), "ERROR");
    EXPECT_EQ(question.GetQuestionText(1), "");
    EXPECT_EQ(question.GetID(1), "");
    EXPECT_TRUE(presenter.shown.empty());
}

// Index 0 reads record 1 as the other accessors do; a written current record is read back by the
// accessors while record 1 keeps its ID.
TEST_F(QuestionAccessTest, CurrentRecordAndSession) {
    data.readCurrentRecord(0);
    EXPECT_EQ(data.currentRecord().id(), "12");
    EXPECT_EQ(question.GetCurrentNumber(), 1);
    data.readCurrentRecord(2);
    EXPECT_EQ(question.GetCurrentNumber(), 2);
    data.currentRecord().setCategory("Changed");
    ASSERT_TRUE(data.writeCurrentRecord(2));
    EXPECT_EQ(question.GetCategory(2), "Changed");
    EXPECT_EQ(question.GetID(1), "000012"); // the other record is untouched

    clsSession session(data);
    EXPECT_EQ(session.GetQuestionCount(), 2);
    EXPECT_EQ(session.GetTestName(), ""); // no definition read
    EXPECT_EQ(session.GetElapsedTime(), "");
    EXPECT_EQ(session.getQuillScriptText(), "");
    data.elapsedTime = [] { return QStringLiteral("0:01:05"); };
    EXPECT_EQ(session.GetElapsedTime(), "0:01:05");
    // The shuffle mode is stored upper-cased, while "complete" is read back as "PARTIAL".
    session.setQuestionShuffleMode("On");
    EXPECT_EQ(session.QuestionShuffleMode(), "ON");
    session.setReviewMode("complete");
    EXPECT_EQ(session.ReviewMode(), "PARTIAL");
    EXPECT_TRUE(session.ConfirmExit());
}

// The textParse hook changes question text only once parseQuestionsAndAnswers is switched on.
TEST_F(QuestionAccessTest, ParseAppliesOnlyWhenSwitchedOn) {
    writeFile(dir.filePath("intro.txt"), "v=<%1+1%>");
    data.textParse = [](const QString& t) { return QString(t).replace("<%1+1%>", "2"); };
    EXPECT_EQ(question.GetQuestionText(1), "v=<%1+1%>\r\n");
    data.parseQuestionsAndAnswers = true;
    EXPECT_EQ(question.GetQuestionText(1), "v=2\r\n");
}
