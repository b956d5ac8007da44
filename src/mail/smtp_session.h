#pragma once
// One SMTP conversation that sends a MailMessage: greeting, EHLO, STARTTLS when the server
// offers it, AUTH when credentials are configured and the server offers it, MAIL FROM, RCPT TO,
// DATA, the message, QUIT. Every reply is read; a command the server refuses ends the
// conversation with a message that quotes the server.

#include "mail/mail_message.h"

#include <QObject>
#include <QSslSocket>
#include <QTimer>

namespace velmora::mail {

// Credentials for AUTH: never from a package; from the environment (VELMORA_SMTP_USER,
// VELMORA_SMTP_PASSWORD) or the user's settings (QSettings "Velmora"/"mail": user, password).
struct Credentials {
    QString user;
    QString password;
    bool empty() const { return user.isEmpty(); }
};
Credentials configuredCredentials();

class SmtpSession final : public QObject {
    Q_OBJECT
public:
    // A reply that does not come within timeoutMs ends the conversation.
    explicit SmtpSession(MailMessage message, Credentials credentials = configuredCredentials(),
                         int timeoutMs = 60000, QObject* parent = nullptr);

    void start();
    bool usedTls() const { return tls_; }

Q_SIGNALS:
    // "Connecting to Mail Server", "Connected to Mail Server", "Sending mail . . . "
    void statusChanged(const QString& status);
    // ok, or the reason the mail was not sent.
    void finished(bool ok, const QString& problem);

private:
    enum class Step { Greeting, Ehlo, StartTls, Auth, MailFrom, RcptTo, Data, Message, Quit, Done };

    void onReadyRead();
    void onReply(int code, const QStringList& lines);
    void send(const QByteArray& command, Step next);
    void sendEhlo();
    void afterEhlo(const QStringList& lines);
    void fail(const QString& problem);
    void succeed();

    MailMessage message_;
    Credentials credentials_;
    QSslSocket socket_;
    QTimer timeout_;
    Step step_ = Step::Greeting;
    QByteArray buffer_;
    QStringList replyLines_;
    bool tls_ = false;
    bool ended_ = false;
};

} // namespace velmora::mail
