/*
 * Runs one SMTP conversation as a state machine. step_ names the reply being waited for, and each
 * command is sent together with the step its reply belongs to. readyRead gathers bytes into lines
 * and whole replies, and onReply moves the conversation on. A single-shot timer restarted with
 * each command, socket errors and refused replies all lead to fail, and the reply to QUIT leads to
 * succeed. Between them, fail and succeed run only once and emit finished once.
 */
#include "mail/smtp_session.h"

#include "platform/codepage.h"

#include <QHostInfo>
#include <QSettings>

namespace velmora::mail {
namespace {

// An EHLO line is a code, a separator and a keyword. mid(4) skips "250-" or "250 ", and the first
// word is compared without regard to case, so "250-starttls" matches STARTTLS.
bool offers(const QStringList& ehloLines, const char* keyword) {
    for (const QString& line : ehloLines)
        if (line.mid(4).section(u' ', 0, 0).compare(QLatin1String(keyword), Qt::CaseInsensitive) ==
            0)
            return true;
    return false;
}

// Only the first AUTH line counts: "250 AUTH LOGIN PLAIN" offers PLAIN, and any later AUTH line is
// never read.
bool offersAuthPlain(const QStringList& ehloLines) {
    for (const QString& line : ehloLines) {
        const QStringList words = line.mid(4).split(u' ', Qt::SkipEmptyParts);
        if (!words.isEmpty() && words[0].compare(QLatin1String("AUTH"), Qt::CaseInsensitive) == 0)
            return words.contains(QLatin1String("PLAIN"), Qt::CaseInsensitive);
    }
    return false;
}

} // namespace

Credentials configuredCredentials() {
    // The environment wins whenever it names a user; otherwise the settings are used, and an empty
    // user there means AUTH is never tried.
    Credentials credentials{qEnvironmentVariable("VELMORA_SMTP_USER"),
                            qEnvironmentVariable("VELMORA_SMTP_PASSWORD")};
    if (!credentials.empty()) return credentials;
    QSettings settings(QStringLiteral("Velmora"), QStringLiteral("mail"));
    return {settings.value(QStringLiteral("user")).toString(),
            settings.value(QStringLiteral("password")).toString()};
}

SmtpSession::SmtpSession(MailMessage message, Credentials credentials, int timeoutMs,
                         QObject* parent)
    : QObject(parent), message_(std::move(message)), credentials_(std::move(credentials)) {
    // One timer serves every step, and send restarts it, so timeoutMs limits each wait for a
    // reply, not the whole conversation.
    timeout_.setSingleShot(true);
    timeout_.setInterval(timeoutMs);
    connect(&timeout_, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("The mail server did not answer.")); });
    connect(&socket_, &QSslSocket::readyRead, this, &SmtpSession::onReadyRead);
    connect(&socket_, &QAbstractSocket::connected, this,
            [this] { Q_EMIT statusChanged(QStringLiteral("Connected to Mail Server")); });
    // After the TLS handshake the server must be greeted again; tls_ keeps afterEhlo from asking
    // for STARTTLS a second time.
    connect(&socket_, &QSslSocket::encrypted, this, [this] {
        tls_ = true;
        sendEhlo();
    });
    connect(&socket_, &QAbstractSocket::errorOccurred, this, [this] {
        // Errors raised once step_ is Done, including any from closing the socket, are ignored.
        if (step_ != Step::Done) fail(socket_.errorString());
    });
}

void SmtpSession::start() {
    // A message that cannot be sent is reported from the event loop, like every other outcome.
    const auto later = [this](const QString& problem) {
        QTimer::singleShot(0, this, [this, problem] { fail(problem); });
    };
    // The header and server checks run before any connection, so a message that fails them never
    // reaches the network.
    if (const auto problem = headerProblem(message_)) return later(*problem);
    const auto address = serverAddress(message_.server);
    if (!address) return later(QStringLiteral("The mail server name is not valid."));
    Q_EMIT statusChanged(QStringLiteral("Connecting to Mail Server"));
    // The timer starts before connecting, so a server that never sends its greeting ends the
    // conversation after timeoutMs, while step_ is still Greeting.
    timeout_.start();
    socket_.connectToHost(address->host, address->port);
}

void SmtpSession::onReadyRead() {
    buffer_ += socket_.readAll();
    qsizetype end;
    // Replies may arrive split up or several at once. Whole CRLF-ended lines are taken from
    // buffer_, and the rest waits for the next readyRead.
    while ((end = buffer_.indexOf("\r\n")) >= 0) {
        const QString line = QString::fromLatin1(buffer_.left(end));
        buffer_.remove(0, end + 2);
        replyLines_ << line;
        // The last line of a reply has a space (or nothing) after its three-digit code.
        if (line.size() > 3 && line[3] == u'-') continue;
        // A code that is not a number reads as 0, which onReply treats as a refusal.
        const int code = line.left(3).toInt();
        const QStringList lines = std::exchange(replyLines_, {});
        onReply(code, lines);
        // Stops reading once fail or succeed has run, so lines still in the buffer after the end
        // are not acted on.
        if (ended_) return;
    }
}

// step_ is set before writing, so the reply is matched to this command.
void SmtpSession::send(const QByteArray& command, Step next) {
    step_ = next;
    timeout_.start();
    socket_.write(command);
}

void SmtpSession::sendEhlo() {
    const QString host = QHostInfo::localHostName();
    // Falls back to "localhost" when the machine reports no host name.
    send("EHLO " + (host.isEmpty() ? QByteArray("localhost") : host.toLatin1()) + "\r\n",
         Step::Ehlo);
}

void SmtpSession::afterEhlo(const QStringList& lines) {
    // STARTTLS is asked for only before encryption and only when the TLS library is available;
    // otherwise the conversation goes on unencrypted.
    if (!tls_ && offers(lines, "STARTTLS") && QSslSocket::supportsSsl())
        return send("STARTTLS\r\n", Step::StartTls);
    if (!credentials_.empty() && offersAuthPlain(lines)) {
        // The AUTH PLAIN token is NUL, user, NUL, password, encoded as one base64 string.
        const QByteArray token =
            QByteArray('\0' + credentials_.user.toUtf8() + '\0' + credentials_.password.toUtf8())
                .toBase64();
        return send("AUTH PLAIN " + token + "\r\n", Step::Auth);
    }
    Q_EMIT statusChanged(QStringLiteral("Sending mail . . . "));
    send("MAIL FROM:" + toAnsi(message_.from) + "\r\n", Step::MailFrom);
}

void SmtpSession::onReply(int code, const QStringList& lines) {
    // 2xx and 3xx count as positive, so the 354 after DATA lets the message go out. A refusal of
    // QUIT still reaches succeed, because the message was accepted before it.
    const bool positive = code >= 200 && code < 400;
    if (!positive && step_ != Step::Quit)
        return fail(QStringLiteral("The mail server refused the message: ") +
                    lines.join(QStringLiteral(" ")));
    switch (step_) {
    case Step::Greeting:
        return sendEhlo();
    case Step::Ehlo:
        return afterEhlo(lines);
    case Step::StartTls:
        // The EHLO reply after the handshake must reach afterEhlo; the EHLO itself is sent from
        // the encrypted handler.
        step_ = Step::Ehlo;
        socket_.startClientEncryption();
        return;
    case Step::Auth:
        Q_EMIT statusChanged(QStringLiteral("Sending mail . . . "));
        return send("MAIL FROM:" + toAnsi(message_.from) + "\r\n", Step::MailFrom);
    case Step::MailFrom:
        return send("RCPT TO:" + toAnsi(message_.to) + "\r\n", Step::RcptTo);
    case Step::RcptTo:
        return send("DATA\r\n", Step::Data);
    case Step::Data:
        return send(messageData(message_), Step::Message);
    case Step::Message:
        return send("QUIT\r\n", Step::Quit);
    case Step::Quit:
        return succeed();
    case Step::Done:
        return;
    }
}

void SmtpSession::fail(const QString& problem) {
    if (ended_) return;
    ended_ = true;
    step_ = Step::Done;
    timeout_.stop();
    // abort drops the connection at once, unlike the orderly disconnect that follows success.
    socket_.abort();
    Q_EMIT finished(false, problem);
}

void SmtpSession::succeed() {
    if (ended_) return;
    ended_ = true;
    step_ = Step::Done;
    timeout_.stop();
    socket_.disconnectFromHost();
    Q_EMIT finished(true, QString());
}

} // namespace velmora::mail
