// The login window: a refused login says why and stays open; a permitted one closes it and
// leaves the student "ONLINE" on question 1.
#include "data/record_file.h"
#include "data/student_record.h"
#include "network/ui/frm_login.h"
#include "platform/messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora::network {
namespace {

// For its lifetime it replaces the global message presenter and restores the previous one
// afterwards. Messages are recorded as "title: text" instead of being shown.
class Messages final : public MessagePresenter {
public:
    Messages() { previous_ = setMessagePresenter(this); }
    ~Messages() override { setMessagePresenter(previous_); }
    void showMessage(const QString& text, const QString& title) override {
        shown << title + ": " + text;
    }
    // Every yes/no question is answered no.
    bool askYesNo(const QString&, const QString&) override { return false; }
    QStringList shown;

private:
    MessagePresenter* previous_;
};

TEST(LoginWindow, RefusesThenLogsIn) {
    static int argc = 1;
    static char name[] = "network_tests";
    static char* argv[] = {name, nullptr};
    // The widgets need a QApplication. It is created only if none exists and lives until the
    // process ends.
    if (!QApplication::instance()) new QApplication(argc, argv);
    QTemporaryDir dir;
    data::StudentRecord student;
    student.setName("Ann");
    student.setPassword("Secret");
    student.setState("PERMIT");
    // Record 1 holds the only student, in state PERMIT, which the window accepts.
    data::tryWriteRecord(dir.path() + "/student.dat", data::StudentRecordSize, 1, student.bytes());

    Messages messages;
    frmLogin window(dir.path(), "Geography");
    window.show();
    auto* nameBox = window.findChild<QLineEdit*>("Text1");
    auto* passwordBox = window.findChild<QLineEdit*>("Text2");
    auto* login = window.findChild<QPushButton*>("cmdOK");
    ASSERT_TRUE(nameBox && passwordBox && login);
    EXPECT_EQ(passwordBox->echoMode(), QLineEdit::Password);
    nameBox->setText("Ann");
    // This password differs only in case and is refused, so the comparison is case-sensitive.
    passwordBox->setText("secret");
    login->click();
    EXPECT_EQ(messages.shown, QStringList{"Access Denied: Unrecognized User/Password"});
    EXPECT_TRUE(window.isVisible());
    passwordBox->setText("Secret");
    login->click();
    // A permitted login closes the dialog as Accepted and turns the stored state from PERMIT to
    // ONLINE.
    EXPECT_EQ(window.result(), QDialog::Accepted);
    const auto bytes = data::tryReadRecord(dir.path() + "/student.dat", data::StudentRecordSize, 1);
    EXPECT_EQ(data::StudentRecord::fromBytes(*bytes).state(), "ONLINE");
    EXPECT_EQ(window.name(), "Ann");
}

} // namespace
} // namespace velmora::network
