/*
 * Tests the end-of-test sequence and the student log writer. endOf fills EndOfTest callbacks that
 * append step names, so a test can check the order: stop clock, score report if enabled, keyboard
 * hook, final result, close. RecordingEvents records which script handlers and sections run. The
 * StudentLog tests check 146 bytes per question, retrying after a message, keeping an older log's
 * trailing records, surviving a writer killed mid-write and keeping the file inside its folder.
 */
#include "scoring/end_routine.h"
#include "scoring/frm_score.h"
#include "scoring/student_log.h"
#include "scoring_fixture.h"
#include "script/events.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora::scoring {
namespace {

using testing::app;
using testing::QuestionSpec;
using testing::RecordingPresenter;
using testing::TestPackage;

// Records the handlers and sections the client runs.
class RecordingEvents : public script::Events {
public:
    // setEvents returns the sink it replaces, and the destructor puts it back so later tests don't
    // report to this recorder.
    RecordingEvents() { previous_ = script::setEvents(this); }
    ~RecordingEvents() override { script::setEvents(previous_); }
    void runHandler(const QString& name, const QVariantList&) override { ran << name; }
    void runSection(const QString& header) override { ran << "section " + header; }
    QStringList ran;

private:
    script::Events* previous_ = nullptr;
};

// Returns an empty array when the file can't be opened, so size checks fail instead of crashing.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Presses Exit of the score report as soon as it is the modal window.
void pressExitWhenShown(QStringList& seen) {
    // A zero-delay timer fires once events are processed, which first happens inside the report's
    // modal loop. The position of report in seen therefore shows when the report was up; no report
    // means no frmScore was the modal widget.
    QTimer::singleShot(0, [&seen] {
        auto* report = qobject_cast<frmScore*>(QApplication::activeModalWidget());
        if (!report) {
            seen << "no report";
            return;
        }
        seen << "report";
        QTest::mouseClick(report->findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
    });
}

// The callbacks capture steps by reference, so steps must outlive the returned EndOfTest. Data and
// keeper point into the package.
EndOfTest endOf(TestPackage& package, QStringList& steps) {
    EndOfTest end;
    end.data = &package.data();
    end.keeper = &package.keeper();
    end.stopClock = [&] { steps << "stop clock"; };
    end.elapsedText = [] { return QString("0:00:42"); };
    end.removeKeyboardHook = [&] { steps << "keyboard hook"; };
    end.closeClient = [&] { steps << "close"; };
    return end;
}

// writeFinalResult checks that the log file already exists, which proves the log is written before
// the final result. onend must be followed directly by its section, and the 3-record log must
// equal the question state bytes.
TEST(EndOfTest, ScoreReportLogOnEndAndCloseInOrder) {
    app();
    RecordingPresenter messages;
    RecordingEvents events;
    TestPackage package(std::vector<QuestionSpec>(3));
    package.data().session().setStudent("ann", "pw");
    package.answer(1, 1, "B");
    QStringList steps;
    EndOfTest end = endOf(package, steps);
    end.writeFinalResult = [&] {
        steps << "final result";
        EXPECT_TRUE(QFile::exists(package.folder() + "ann.log"));
    };
    pressExitWhenShown(steps);
    runEndOfTest(end);
    EXPECT_EQ(steps,
              QStringList({"stop clock", "report", "keyboard hook", "final result", "close"}));
    EXPECT_TRUE(events.ran.contains("onshowreport"));
    EXPECT_TRUE(events.ran.contains("scorereport_load"));
    EXPECT_TRUE(events.ran.contains("scorereport_cmdexit_click"));
    const qsizetype onend = events.ran.indexOf("onend");
    ASSERT_GE(onend, 0);
    EXPECT_EQ(events.ran.value(onend + 1), "section onend");
    const QByteArray log = fileBytes(package.folder() + "ann.log");
    ASSERT_EQ(log.size(), 3 * 146);
    EXPECT_EQ(log, package.data().questionStates().toBytes());
    EXPECT_TRUE(messages.shown.empty());
}

// With ShowScoreReport set to 0 no report step appears. With no student set, the log is named
// .log.
TEST(EndOfTest, WithoutTheReportFlagTheLogIsWrittenDirectly) {
    app();
    RecordingPresenter messages;
    TestPackage package(std::vector<QuestionSpec>(2));
    package.data().definition().setText(data::DefinitionField::ShowScoreReport, "0");
    QStringList steps;
    runEndOfTest(endOf(package, steps));
    EXPECT_EQ(steps, QStringList({"stop clock", "keyboard hook", "close"}));
    // No final result step appears, because endOf leaves writeFinalResult unset.
    EXPECT_EQ(fileBytes(package.folder() + ".log").size(), 2 * 146);
}

// A folder where the log should be makes each write fail. Removing it when the second message is
// shown means exactly two messages, then a log of 2 * 146 bytes.
TEST(StudentLog, RetriesWithItsMessageUntilWritten) {
    app();
    RecordingPresenter messages;
    TestPackage package(std::vector<QuestionSpec>(2));
    // A folder in the log's place makes writing fail until it is removed.
    const QString blocker = package.folder() + "bob.log";
    ASSERT_TRUE(QDir().mkpath(blocker + "/inner"));
    messages.onMessage = [&](int n) {
        if (n == 2) QDir(blocker).removeRecursively();
    };
    package.data().session().setStudent("bob", "");
    doSaveLog(package.data());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Log Database synchronize failed. Click OK to try again. ");
    EXPECT_EQ(messages.shown[0].title, "Database Syncronization Message {ec-6}");
    EXPECT_EQ(fileBytes(blocker).size(), 2 * 146);
}

// Each save rewrites the whole log with the current answers. Afterwards only the log and the two
// package files remain in the folder, with no temporaries.
TEST(StudentLog, SavedAfterEveryAnswerWithoutTemporaryFilesLeft) {
    app();
    RecordingPresenter messages;
    TestPackage package(std::vector<QuestionSpec>(4));
    package.answer(1, 1, "B");
    ASSERT_TRUE(saveStudentLogNow(package.data()));
    const QByteArray first = fileBytes(package.folder() + ".log");
    package.answer(2, 0, "A");
    ASSERT_TRUE(saveStudentLogNow(package.data()));
    const QByteArray second = fileBytes(package.folder() + ".log");
    EXPECT_EQ(second.size(), 4 * 146);
    EXPECT_NE(first, second);
    const data::QuestionStateTable read = data::QuestionStateTable::fromBytes(second);
    EXPECT_EQ(read.find(1)->answerStatus(), 1);
    EXPECT_TRUE(read.find(2)->isSelected(0));
    EXPECT_EQ(read.find(2)->viewCount(), 1);
    QStringList left = QDir(package.folder()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, QStringList({".log", "Test.dat", "vmqd.dat"}));
}

// A 2-question save over a 5-record log replaces the first 2 records and keeps the other 3
// unchanged.
TEST(StudentLog, RecordsPastTheTestOfAnOlderLongerLogStay) {
    app();
    RecordingPresenter messages;
    TestPackage package(std::vector<QuestionSpec>(2));
    const QString path = package.folder() + ".log";
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(5 * 146, 'x'));
    old.close();
    ASSERT_TRUE(saveStudentLogNow(package.data()));
    const QByteArray bytes = fileBytes(path);
    ASSERT_EQ(bytes.size(), 5 * 146);
    EXPECT_EQ(bytes.left(2 * 146), package.data().questionStates().toBytes());
    EXPECT_EQ(bytes.mid(2 * 146), QByteArray(3 * 146, 'x'));
}

// A writer killed at any moment leaves one whole generation of the log, never a torn file.
TEST(StudentLog, AKilledWriterLeavesACompleteLog) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/ann.log";
    constexpr int records = 400;
    // The first generation is all a; the child then writes generations of b to z in turn.
    ASSERT_TRUE(tryWriteStudentLog(path, QByteArray(records * 146, 'a')));
    for (int round = 0; round < 5; ++round) {
        // The child never leaves its loop and runs until killed, 20 ms plus 7 ms per round after
        // the fork, so each round stops it at a different point.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (char c = 'b';; c = c == 'z' ? 'b' : char(c + 1))
                tryWriteStudentLog(path, QByteArray(records * 146, c));
        }
        usleep(20000 + round * 7000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const QByteArray bytes = fileBytes(path);
        ASSERT_EQ(bytes.size(), records * 146) << "round " << round;
        // Every byte must equal the first, so the file holds exactly one generation.
        EXPECT_EQ(bytes.count(bytes.front()), bytes.size()) << "round " << round;
    }
}

// What a writer killed before its rename left is removed at the next start; nothing else is.
TEST(StudentLog, StaleTemporariesAreRemovedAtTheNextStart) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    ASSERT_TRUE(tryWriteStudentLog(folder + "ann.log", QByteArray(146, 'a')));
    EXPECT_FALSE(QFile::exists(folder + "ann.log.tmp")) << "a finished write leaves no temporary";
    // Only names ending in .log.tmp are removed. notes.tmp and keep.log stay, and the finished log
    // is untouched.
    for (const char* name : {"ann.log.tmp", ".log.tmp", "notes.tmp", "keep.log"}) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    removeStaleLogTemporaries(folder);
    EXPECT_FALSE(QFile::exists(folder + "ann.log.tmp"));
    EXPECT_FALSE(QFile::exists(folder + ".log.tmp"));
    EXPECT_TRUE(QFile::exists(folder + "notes.tmp"));
    EXPECT_TRUE(QFile::exists(folder + "keep.log"));
    EXPECT_EQ(fileBytes(folder + "ann.log"), QByteArray(146, 'a'));
}

// A / in the name becomes _, so ../evil gives .._evil.log in the same folder. A trailing slash on
// the folder gives no doubled slash, and an empty name gives .log.
TEST(StudentLog, NameCannotLeaveTheFolder) {
    EXPECT_EQ(studentLogPath("/data/dep", "../evil"), "/data/dep/.._evil.log");
    EXPECT_EQ(studentLogPath("/data/dep/", "ann"), "/data/dep/ann.log");
    EXPECT_EQ(studentLogPath("/data/dep/", ""), "/data/dep/.log");
}

} // namespace
} // namespace velmora::scoring
