/*
 * These tests check Roster's login and progress bookkeeping on a student.dat file of fixed-size
 * records in a temporary folder. The fixture writes records numbered from 1 in list order, reads
 * them back by number, and shares one Roster over that folder. The tests check which record a
 * login picks and how state moves from PERMIT to ONLINE to DONE. They also check the progress text
 * written at each step, and that logins from many processes at once each update only their own
 * record.
 */
#include "data/record_file.h"
#include "data/student_record.h"
#include "network/roster.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora::network {
namespace {

struct Student {
    const char* name;
    const char* password;
    const char* state;
};

class RosterTest : public testing::Test {
protected:
    // Numbers records from 1 in list order, with progress cleared.
    void write(std::initializer_list<Student> students) {
        int number = 1;
        for (const Student& s : students) {
            data::StudentRecord record;
            record.setName(s.name);
            record.setPassword(s.password);
            record.setState(s.state);
            record.setProgress("");
            data::tryWriteRecord(path(), data::StudentRecordSize, number++, record.bytes());
        }
    }
    // Reads the record back by number and dereferences the result directly, so the record must
    // exist.
    data::StudentRecord record(int number) const {
        return data::StudentRecord::fromBytes(
            *data::tryReadRecord(path(), data::StudentRecordSize, number));
    }
    QString path() const { return dir.path() + "/student.dat"; }
    QTemporaryDir dir;
    // Declared after dir, so dir is constructed first; members initialize in declaration order and
    // the roster takes dir's path.
    Roster roster{dir.path()};
};

TEST_F(RosterTest, TheLastMatchingRecordDecides) {
    // Ann's PERMIT in record 2 overrides the DENY in record 1, and Bob's DENY in record 4
    // overrides his PERMIT in record 3.
    write({{"Ann", "pw", "DENY"},
           {"Ann", "pw", "PERMIT"},
           {"Bob", "pw", "PERMIT"},
           {"Bob", "pw", "DENY"},
           {"Cy", "pw", "ONLINE"},
           {"Di", "pw", "DONE"}});
    // Both name and password are compared case-sensitively.
    EXPECT_EQ(roster.login("ann", "pw").result, LoginResult::Unrecognized); // case counts
    EXPECT_EQ(roster.login("Ann", "PW").result, LoginResult::Unrecognized);
    EXPECT_EQ(roster.login("Bob", "pw").result, LoginResult::Denied);
    EXPECT_EQ(roster.login("Cy", "pw").result, LoginResult::AlreadyOnline);
    EXPECT_EQ(roster.login("Di", "pw").result, LoginResult::AlreadyTaken);
    const LoginAttempt ann = roster.login("Ann", "pw");
    EXPECT_EQ(ann.result, LoginResult::LoggedIn);
    EXPECT_EQ(ann.record, 2);
    // Only the deciding record 2 changes, to ONLINE with progress "q-1". Record 1 stays DENY.
    EXPECT_EQ(record(2).state(), "ONLINE");
    EXPECT_EQ(record(2).progress(), "q-1");
    EXPECT_EQ(record(1).state(), "DENY");
    // Logged on now: a second login is refused until the administrator resets the state.
    EXPECT_EQ(roster.login("Ann", "pw").result, LoginResult::AlreadyOnline);
    EXPECT_EQ(loginMessage(LoginResult::Denied),
              "The test administrator has denied you access to this test.");
    EXPECT_EQ(loginMessage(LoginResult::Unrecognized), "Unrecognized User/Password");
}

TEST_F(RosterTest, AMissingRosterIsCreatedEmptyAndNobodyLogsIn) {
    EXPECT_EQ(roster.login("Ann", "pw").result, LoginResult::Unrecognized);
    EXPECT_TRUE(QFile::exists(path()));
    // With no matching record, setProgress returns false and writes nothing.
    EXPECT_FALSE(roster.setProgress("Ann", "pw", 2)); // no record to write: the caller retries
}

TEST_F(RosterTest, ProgressStateAndFinalResult) {
    write({{"Ann", "pw", "PERMIT"}, {"Bob", "pw", "PERMIT"}});
    ASSERT_EQ(roster.login("Ann", "pw").result, LoginResult::LoggedIn);
    EXPECT_TRUE(roster.setProgress("Ann", "pw", 5));
    EXPECT_EQ(record(1).progress(), "q-5");
    EXPECT_EQ(roster.state("Ann", "pw"), "ONLINE");
    EXPECT_TRUE(roster.writeFinalResult("Ann", "pw", 80));
    // The last result sets progress to "S- 80" and state to DONE, and leaves the other student's
    // record alone.
    EXPECT_EQ(record(1).progress(), "S- 80");
    EXPECT_EQ(record(1).state(), "DONE");
    EXPECT_EQ(record(2).state(), "PERMIT");
    EXPECT_EQ(finalProgressText(72.5f), "S- 72.5");
    // Per these cases, nonzero scores get a space after "S-" and zero does not.
    EXPECT_EQ(finalProgressText(0), "S-0");
}

TEST_F(RosterTest, ConcurrentLoginsLoseNoRecord) {
    constexpr int kStudents = 30;
    for (int i = 1; i <= kStudents; ++i) {
        data::StudentRecord student;
        student.setName(QString("S%1").arg(i));
        student.setPassword("pw");
        student.setState("PERMIT");
        data::tryWriteRecord(path(), data::StudentRecordSize, i, student.bytes());
    }
    std::vector<pid_t> children;
    for (int i = 1; i <= kStudents; ++i) {
        // Each child logs in its own student with its own Roster and reports through its exit
        // status. _exit skips the parent's static destructors and test teardown in the child.
        const pid_t pid = ::fork();
        if (pid == 0) {
            const bool ok = Roster(dir.path()).login(QString("S%1").arg(i), "pw").result ==
                            LoginResult::LoggedIn;
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Every record ends ONLINE with its own name, so no concurrent write overwrote another
    // student's record.
    for (int i = 1; i <= kStudents; ++i) {
        EXPECT_EQ(record(i).state(), "ONLINE") << i;
        EXPECT_EQ(record(i).name(), QString("S%1").arg(i));
    }
}

} // namespace
} // namespace velmora::network
