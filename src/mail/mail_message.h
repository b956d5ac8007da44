#pragma once
// One automated e-mail of the client: the message text the SMTP dialogue sends after DATA
// (a multipart message with a plain-text body and, optionally, one base64 attachment).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora::mail {

inline constexpr char kSubject[] = "Velmora Automated Email";

struct MailMessage {
    QString server; // "host" or "host:port"
    QString to;
    QString from;
    QString subject = QString::fromLatin1(kSubject);
    QString body;
    QString attachmentPath; // empty: no attachment
    QByteArray attachment;  // the attachment's bytes (package code page)
};

// The attachment's name: the path after its last backslash (or slash).
QString attachmentName(const QString& path);

// base64 (RFC 2045 alphabet, "=" padding) in lines of 72 characters, each followed by CR LF
// except the last.
QByteArray base64Lines(const QByteArray& bytes);

// What is wrong with the addresses and the subject for a mail header (a line break in any of
// them would let the text add header lines), or nothing.
std::optional<QString> headerProblem(const MailMessage& message);

// The message after DATA up to and including the line holding only a period; body lines that
// begin with a period have it doubled.
QByteArray messageData(const MailMessage& message);

// The server's host and port: "host:port", or port 25.
struct ServerAddress {
    QString host;
    quint16 port = 25;
};
std::optional<ServerAddress> serverAddress(const QString& server);

} // namespace velmora::mail
