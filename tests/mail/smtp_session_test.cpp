// The SMTP conversation against a scripted server on loopback (exact commands, a refusal) and
// against a real SMTP server (Debian's aiosmtpd) that stores what it receives in a mailbox.
#include "mail/smtp_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace velmora::mail {
namespace {

// argc and argv are static because the application object keeps references to them. The object is
// created on the first call, never deleted, and shared by every test in the binary. Sockets and
// event loops need it to exist first.
QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "mail_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* instance = new QCoreApplication(argc, argv);
    return *instance;
}

// A server that answers every command with the next scripted reply and records the commands.
class ScriptedServer {
public:
    // Listens on a loopback port the system picks. For each connection it keeps the newest socket,
    // sends the 220 greeting that opens the dialogue, and hands incoming bytes to onCommand.
    explicit ScriptedServer(QStringList replies) : replies_(std::move(replies)) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            client_ = server_.nextPendingConnection();
            client_->write("220 test ready\r\n");
            QObject::connect(client_, &QTcpSocket::readyRead, [this] { onCommand(); });
        });
    }
    QString address() const { return QString("127.0.0.1:%1").arg(server_.serverPort()); }
    QStringList commands;

private:
    // Bytes may arrive split or several lines at once. Only complete CRLF-terminated lines are
    // handled; a partial line waits in buffer_ for the next readyRead.
    void onCommand() {
        buffer_ += client_->readAll();
        qsizetype end;
        while ((end = buffer_.indexOf("\r\n")) >= 0) {
            const QByteArray line = buffer_.left(end);
            // Drops the line and its two-byte terminator. For example, "QUIT\r\nX" with end 4
            // leaves "X".
            buffer_.remove(0, end + 2);
            // Inside a message body, only the lone "." matters. It ends the body and takes the
            // next scripted reply, which is why "250 queued" answers the message.
            if (inData_) {
                if (line == ".") {
                    inData_ = false;
                    reply();
                }
                continue;
            }
            commands << QString::fromLatin1(line);
            if (line == "DATA")
                inData_ = true, client_->write("354 go on\r\n");
            else
                reply();
        }
    }
    // Once the script runs out, every further command gets "250 ok".
    void reply() {
        client_->write((replies_.isEmpty() ? "250 ok" : replies_.takeFirst()).toLatin1() + "\r\n");
    }
    QTcpServer server_;
    QTcpSocket* client_ = nullptr;
    QByteArray buffer_;
    QStringList replies_;
    bool inData_ = false;
};

struct Outcome {
    bool ok = false;
    QString problem;
    QStringList statuses;
};

Outcome sendMail(const MailMessage& message) {
    SmtpSession session(message, Credentials{}, 5000);
    Outcome outcome;
    QEventLoop loop;
    QObject::connect(&session, &SmtpSession::statusChanged,
                     [&](const QString& status) { outcome.statuses << status; });
    QObject::connect(&session, &SmtpSession::finished, [&](bool ok, const QString& problem) {
        outcome.ok = ok;
        outcome.problem = problem;
        loop.quit();
    });
    // If finished never fires, this 20-second guard quits the loop. The Outcome then keeps ok
    // false instead of blocking the test.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    // Started only after both signals are connected, so early statuses or failures are not missed.
    session.start();
    loop.exec();
    return outcome;
}

MailMessage message(const QString& server) {
    MailMessage m;
    m.server = server;
    m.to = "teacher@school.example";
    m.from = "client@school.example";
    m.body = "Score: 80";
    return m;
}

TEST(SmtpSession, SpeaksTheDialogueInOrder) {
    app();
    // Replies to EHLO, MAIL FROM, RCPT TO, the end of the body and QUIT, in that order.
    ScriptedServer server(
        {"250 hello", "250 sender ok", "250 recipient ok", "250 queued", "221 bye"});
    const Outcome outcome = sendMail(message(server.address()));
    EXPECT_TRUE(outcome.ok) << outcome.problem.toStdString();
    ASSERT_EQ(server.commands.size(), 5);
    EXPECT_TRUE(server.commands[0].startsWith("EHLO "));
    EXPECT_EQ(server.commands.mid(1),
              (QStringList{"MAIL FROM:client@school.example", "RCPT TO:teacher@school.example",
                           "DATA", "QUIT"}));
    EXPECT_EQ(outcome.statuses, (QStringList{"Connecting to Mail Server",
                                             "Connected to Mail Server", "Sending mail . . . "}));
}

TEST(SmtpSession, ARefusedRecipientEndsWithTheServersWords) {
    app();
    ScriptedServer server({"250 hello", "250 sender ok", "550 5.1.1 no such user"});
    const Outcome outcome = sendMail(message(server.address()));
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.problem, "The mail server refused the message: 550 5.1.1 no such user");
    EXPECT_FALSE(server.commands.contains("DATA"));
}

TEST(SmtpSession, NoServerAndBadHeadersFailClearly) {
    app();
    // Binding and then closing yields a loopback port that nothing listens on, so the connection
    // is refused.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const QString address = QString("127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    EXPECT_FALSE(sendMail(message(address)).ok);
    MailMessage injected = message(address);
    // The embedded CRLF would add a second RCPT command. It must be rejected before anything is
    // sent.
    injected.to = "a@b.example\r\nRCPT TO:other@example.org";
    EXPECT_EQ(sendMail(injected).problem, "The recipient address holds a line break.");
}

TEST(SmtpSession, ARealServerStoresTheMessageAndItsAttachment) {
    app();
    if (!QFile::exists("/usr/bin/python3") ||
        QProcess::execute("/usr/bin/python3", {"-c", "import aiosmtpd"}) != 0)
        GTEST_SKIP() << "python3-aiosmtpd is not installed";
    QTemporaryDir dir;
    // Listening and then closing picks a port that is free at that moment for the external server.
    QTcpServer probe; // a free port
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    QProcess server;
    // -n runs without setuid, -l sets the listen address, and -c selects the Mailbox handler,
    // which writes each message into a maildir at the given path.
    server.start("/usr/bin/python3",
                 {"-m", "aiosmtpd", "-n", "-l", QString("127.0.0.1:%1").arg(port), "-c",
                  "aiosmtpd.handlers.Mailbox", dir.filePath("box")});
    ASSERT_TRUE(server.waitForStarted());
    MailMessage m = message(QString("127.0.0.1:%1").arg(port));
    // The expected " filename=_result.txt" shows that only the part after the last backslash
    // becomes the attachment name.
    m.attachmentPath = "dep\\_result.txt";
    m.attachment = "Ann;80\r\nBob;75\r\n";
    Outcome outcome;
    // The started process may not listen yet. Sending is retried up to 50 times, 100 ms apart, for
    // about five seconds in all.
    for (int attempt = 0; attempt < 50 && !outcome.ok; ++attempt) { // until it listens
        outcome = sendMail(m);
        if (!outcome.ok) QThread::msleep(100);
    }
    server.terminate();
    server.waitForFinished();
    ASSERT_TRUE(outcome.ok) << outcome.problem.toStdString();
    const QStringList stored = QDir(dir.filePath("box/new")).entryList(QDir::Files);
    ASSERT_EQ(stored.size(), 1);
    QFile file(dir.filePath("box/new/" + stored[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray mail = file.readAll();
    EXPECT_TRUE(mail.contains("Subject: Velmora Automated Email"));
    EXPECT_TRUE(mail.contains("Score: 80"));
    EXPECT_TRUE(mail.contains(" filename=_result.txt"));
    // The 16-byte attachment encodes to 24 base64 characters on one line, so a plain substring
    // search finds it.
    EXPECT_TRUE(mail.contains(QByteArray("Ann;80\r\nBob;75\r\n").toBase64()));
}

} // namespace
} // namespace velmora::mail
