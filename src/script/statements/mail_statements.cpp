// The mail statements: a file of the test folder, expanded, as an attachment or as the body.

#include "data/text_reference.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "script/script_state.h"
#include "script/statements/statement_rows.h"

#include <QFile>

namespace velmora::script::statements {
namespace {

void reportMailError(const char* message) {
    ShowMessage(QStringLiteral("VMScript Error: Email\r\n\r\n") + QLatin1String(message),
                QStringLiteral("VMScript Error"));
}

bool anySettingEmpty(const ScriptState& state) {
    return state.mailServer.isEmpty() || state.mailTo.isEmpty() || state.mailFrom.isEmpty();
}

} // namespace

// Carries only the server, recipient and sender from the script state; the callers add the body or
// the attachment.
mail::MailMessage mailSettingsMessage() {
    const ScriptState& state = scriptState();
    mail::MailMessage message;
    message.server = state.mailServer;
    message.to = state.mailTo;
    message.from = state.mailFrom;
    return message;
}

void MailAttachmentFile(StatementExecutor& executor, const QString& name) {
    const ScriptState& state = scriptState();
    // Each check returns at the first failure, so only one error shows. An @ anywhere in an
    // address passes the format check.
    if (anySettingEmpty(state))
        return reportMailError("Email.SMTP, Email.MailTo, or Email.MailFrom invalid.");
    if (!state.mailTo.contains(u'@'))
        return reportMailError("Email.MailTo is in an invalid format.");
    if (!state.mailFrom.contains(u'@'))
        return reportMailError("Email.MailFrom is in an invalid format");
    // Example: for report.txt the expanded copy is _report.txt in the test folder, which is
    // attached and then removed.
    const QString copy = inTestFolder(QStringLiteral("_") + name);
    const std::optional<QString> text = readFileLines(inTestFolder(name));
    QFile file(copy);
    const QByteArray bytes =
        text ? toAnsi(QString(executor.expand(*text) + QStringLiteral("\r\n"))) : QByteArray();
    if (!text || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        ShowMessage(QStringLiteral("Unable to translate file: \r\n\r\n") + copy,
                    QStringLiteral("File Error"));
        return;
    }
    file.close();
    mail::MailMessage message = mailSettingsMessage();
    message.attachmentPath = copy;
    message.attachment = bytes;
    statementHost().sendMail(message);
    QFile::remove(copy);
}

void MailTextFile(StatementExecutor& executor, const QString& name) {
    const ScriptState& state = scriptState();
    // The checks are combined here, so one message covers every setting problem; an unreadable
    // file returns silently.
    if (anySettingEmpty(state) || !state.mailTo.contains(u'@') || !state.mailFrom.contains(u'@'))
        return reportMailError("SMTP, Mailto, or Mailfrom invalid.");
    const std::optional<QString> text = readFileLines(inTestFolder(name));
    if (!text) return;
    mail::MailMessage message = mailSettingsMessage();
    message.body = executor.expand(*text);
    statementHost().sendMail(message);
}

} // namespace velmora::script::statements
