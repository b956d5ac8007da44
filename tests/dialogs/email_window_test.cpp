// The e-mail status window: what it shows when the settings are missing, when the server takes
// the message and when it refuses it.
#include "../delivery/delivery_fixture.h"
#include "dialogs/frm_email.h"

#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace velmora::dialogs {
namespace {

// Answers the greeting and then every command with the next reply; "354" after DATA.
class TinySmtpServer {
public:
    // Listens on a localhost port the system picks and greets each connection with 220. Each
    // complete CRLF line then takes the next reply off the list. After the line DATA has been
    // answered, body lines get no reply until the lone "." line, which takes the next one. Once
    // the list is empty, further lines stay in the buffer unanswered.
    explicit TinySmtpServer(QStringList replies) : replies_(std::move(replies)) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* client = server_.nextPendingConnection();
            client->write("220 ready\r\n");
            QObject::connect(client, &QTcpSocket::readyRead, [this, client] {
                buffer_ += client->readAll();
                while (buffer_.contains("\r\n") && !replies_.isEmpty()) {
                    const QByteArray line = buffer_.left(buffer_.indexOf("\r\n"));
                    buffer_.remove(0, line.size() + 2);
                    if (data_ && line != ".") continue;
                    data_ = line == "DATA";
                    client->write(replies_.takeFirst().toLatin1() + "\r\n");
                }
            });
        });
    }
    // Host and port as one string, passed as the message's server by the tests below.
    QString address() const { return QString("127.0.0.1:%1").arg(server_.serverPort()); }

private:
    QTcpServer server_;
    QStringList replies_;
    QByteArray buffer_;
    // True from the answer to DATA until the "." line that ends the body.
    bool data_ = false;
};

// Only the server varies; the first block passes an empty one to get the invalid-settings error.
mail::MailMessage message(const QString& server) {
    mail::MailMessage m;
    m.server = server;
    m.to = "teacher@school.example";
    m.from = "client@school.example";
    m.body = "Score: 80";
    return m;
}

// Shows the window and waits until OK is enabled (sending has ended).
QString sendAndWait(frmEmail& window) {
    window.show();
    auto* ok = window.findChild<QPushButton*>("cmdOK");
    // Waits up to 10 seconds; on timeout the failure is recorded but the status is still returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ok->isEnabled(); }, 10000));
    return window.status();
}

TEST(EmailWindow, EndsWithTheOutcome) {
    velmora::testing::testApplication();
    velmora::testing::RecordingPresenter messages;
    // The presenter keeps its messages across all three blocks, so the refusal block finds three
    // of them.
    messages.yes = false; // no second try
    {
        frmEmail window(message(""));
        EXPECT_EQ(sendAndWait(window), "Email Status :");
        EXPECT_EQ(messages.messages, QStringList{": VMScript Error: Email\r\n\r\n%SMTP%, %MAILTO%, "
                                                 "or %MAILFROM% entry invalid."});
    }
    {
        // One reply per line: the dot that ends the body is answered by "250 queued".
        TinySmtpServer server({"250 hi", "250 ok", "250 ok", "354 go", "250 queued", "221 bye"});
        frmEmail window(message(server.address()));
        EXPECT_EQ(sendAndWait(window), "Email procedure complete.");
        EXPECT_TRUE(window.sent());
    }
    {
        // The third reply refuses the third command. Message 1 ends with the server's own text and
        // message 2 offers the retry that is declined above.
        TinySmtpServer server({"250 hi", "250 ok", "550 mailbox unavailable"});
        frmEmail window(message(server.address()));
        EXPECT_EQ(sendAndWait(window), "Email not sent.");
        EXPECT_FALSE(window.sent());
        ASSERT_EQ(messages.messages.size(), 3);
        EXPECT_TRUE(messages.messages[1].startsWith("Email Error: "));
        EXPECT_TRUE(messages.messages[1].endsWith("550 mailbox unavailable"));
        EXPECT_EQ(messages.messages[2], "Email? Would you like to try sending the email again?");
    }
}

} // namespace
} // namespace velmora::dialogs
