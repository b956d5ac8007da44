/*
 * Builds what the SMTP conversation sends for one message and checks what it needs first. The
 * header fields are checked for line breaks, and the server text is split into host and port. The
 * DATA text is assembled from header lines, a dot-stuffed text part, an optional nested part
 * holding the base64 attachment, and the closing boundary followed by the lone period that ends
 * DATA. Text fields go through toAnsi on their way into the bytes.
 */
#include "mail/mail_message.h"

#include "platform/codepage.h"

namespace velmora::mail {
namespace {

constexpr char kCrLf[] = "\r\n";

QByteArray ansi(const QString& text) {
    return toAnsi(text);
}

// Lines that begin with a period get a second one, so that none ends the message early.
QByteArray dotStuffed(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size() + 16);
    qsizetype lineStart = 0;
    // The loop runs while lineStart <= size, so text that ends in a newline gets one last empty
    // pass. Each newline is copied back, so "a\n.b" becomes "a\n..b" and empty text stays empty.
    while (lineStart <= text.size()) {
        qsizetype end = text.indexOf('\n', lineStart);
        if (end < 0) end = text.size();
        if (lineStart < text.size() && text[lineStart] == '.') out.append('.');
        out.append(text.constData() + lineStart, end - lineStart);
        if (end < text.size()) out.append('\n');
        lineStart = end + 1;
    }
    return out;
}

} // namespace

QString attachmentName(const QString& path) {
    // The later of the last backslash and the last slash marks the cut; with neither, the cut is
    // -1 and mid(0) keeps the whole path, so "C:\docs/a.txt" gives "a.txt".
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

QByteArray base64Lines(const QByteArray& bytes) {
    const QByteArray encoded = bytes.toBase64();
    QByteArray out;
    out.reserve(encoded.size() + encoded.size() / 36 + 2);
    // Cuts the text into lines of 72 characters: 100 bytes encode to 136 characters, written as
    // 72, CR LF, 64. The reserve allows two bytes of CR LF for every 72 characters.
    for (qsizetype at = 0; at < encoded.size(); at += 72) {
        if (at > 0) out.append(kCrLf);
        out.append(encoded.mid(at, 72));
    }
    return out;
}

std::optional<QString> headerProblem(const MailMessage& message) {
    const struct {
        const QString& value;
        const char* what;
    } fields[] = {{message.to, "recipient address"},
                  {message.from, "sender address"},
                  {message.subject, "subject"},
                  {message.attachmentPath, "attachment name"}};
    // Checks the fields in order and names the first that holds a CR or an LF; the server field is
    // not among them.
    for (const auto& field : fields)
        if (field.value.contains(u'\r') || field.value.contains(u'\n'))
            return QStringLiteral("The %1 holds a line break.").arg(QLatin1String(field.what));
    return std::nullopt;
}

QByteArray messageData(const MailMessage& m) {
    QByteArray d;
    d += "MIME-Version: 1.0\r\n";
    // The display name is the sender's text before its first '@', so "user@host" appears as user
    // <user@host>.
    d += "From: " + ansi(m.from.section(u'@', 0, 0)) + " <" + ansi(m.from) + ">\r\n";
    d += "To: <" + ansi(m.to) + ">\r\n";
    d += "Subject: " + ansi(m.subject) + "\r\n";
    d += "Content-Type: multipart/mixed;\r\n";
    d += "              boundary=Unique-Boundary\r\n\r\n";
    d += " [ Random garbage here ]\r\n\r\n";
    d += "\r\n--Unique-Boundary\r\n";
    d += "Content-type: text/plain; charset=US-ASCII\r\n\r\n";
    // Only the body is dot-stuffed; the attachment is base64, whose alphabet has no period, so it
    // cannot produce a line that holds only a period.
    d += dotStuffed(ansi(m.body)) + "\r\n\r\n";
    // The attachment part is written whenever the path is not empty, even if the attachment bytes
    // are empty; its content comes from m.attachment, and the path only supplies the name.
    if (!m.attachmentPath.isEmpty()) {
        const QByteArray name = ansi(attachmentName(m.attachmentPath));
        d += "--Unique-Boundary\r\n";
        d += "Content-Type: multipart/parallel; boundary=Unique-Boundary-2\r\n\r\n";
        d += "--Unique-Boundary-2\r\n";
        d += "Content-Type: application/octet-stream;\r\n";
        d += " name=" + name + "\r\n";
        d += "Content-Transfer-Encoding: base64\r\n";
        d += "Content-Disposition: inline;\r\n";
        d += " filename=" + name + "\r\n\r\n";
        d += base64Lines(m.attachment) + "\r\n";
        d += "--Unique-Boundary-2--\r\n";
    }
    // Closes the outer boundary, then ends DATA with the line that holds only a period.
    d += "--Unique-Boundary--\r\n.\r\n";
    return d;
}

std::optional<ServerAddress> serverAddress(const QString& server) {
    const QString trimmed = server.trimmed();
    // The last colon separates the port, so "host:587" gives host "host" and port 587, and text
    // without a colon gets port 25.
    const qsizetype colon = trimmed.lastIndexOf(u':');
    if (trimmed.isEmpty()) return std::nullopt;
    if (colon < 0) return ServerAddress{trimmed, 25};
    bool ok = false;
    const uint port = trimmed.mid(colon + 1).toUInt(&ok);
    // Rejects a port that is not a number, is 0 or is above 65535, and a colon in the first place
    // (no host), so ":25" and "host:0" give nothing.
    if (!ok || port == 0 || port > 65535 || colon == 0) return std::nullopt;
    return ServerAddress{trimmed.left(colon), quint16(port)};
}

} // namespace velmora::mail
