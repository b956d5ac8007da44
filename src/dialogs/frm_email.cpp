/*
 * Shows a small modal status window while one mail message is sent through the mail plugin.
 * Sending begins on the first show: showEvent fires the Load script event and queues startSending
 * on a zero-delay timer. startSending checks the message, opens a session through mail::startMail
 * and receives status text and the end of sending through callbacks. finished either records
 * success or reports the problem and offers to retry, and OK and Esc work only once sending is
 * over. run wraps construction and exec and returns whether the server took the message.
 */
#include "dialogs/frm_email.h"

#include "mail/mail_sender.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "script/events.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace velmora::dialogs {

frmEmail::frmEmail(mail::MailMessage message, QWidget* parent)
    : QDialog(parent), message_(std::move(message)) {
    setObjectName(QStringLiteral("frmEmail"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Email"));
    setFixedSize(twipsToPixels(5010), twipsToPixels(480) + 8);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
    icon->setGeometry(4, 4, 24, 24);
    status_ = new QLabel(QStringLiteral("Email Status :"), this);
    status_->setObjectName(QStringLiteral("lblStatus"));
    QFont bold = status_->font();
    bold.setBold(true);
    status_->setFont(bold);
    status_->setGeometry(34, 4, width() - 34 - 70, 24);
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setGeometry(width() - 66, 4, 60, 24);
    ok_->setEnabled(false);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // Centred on the primary screen if there is one; otherwise the window stays where Qt puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    script::events().registerWindow(QStringLiteral("email"), this);
}

frmEmail::~frmEmail() {
    script::events().unregisterWindow(QStringLiteral("email"), this);
}

bool frmEmail::run(const mail::MailMessage& message, QWidget* parent) {
    frmEmail window(message, parent);
    // exec returns only after OK, or after Esc once OK is enabled.
    window.exec();
    return window.sent();
}

QString frmEmail::status() const {
    return status_->text();
}

void frmEmail::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // started_ keeps a second show from sending the message again.
    if (started_) return;
    started_ = true;
    script::events().fireWindowEvent(QStringLiteral("email"), script::WindowEventKind::Load);
    // The zero-delay timer lets showEvent return, so sending starts from the event loop.
    QTimer::singleShot(0, this, &frmEmail::startSending);
}

void frmEmail::reject() {
    if (ok_->isEnabled()) QDialog::reject(); // Esc only once sending has ended
}

void frmEmail::startSending() {
    // A blank server or recipient stops sending before any session: the message is shown and OK is
    // enabled with sent_ still false.
    if (message_.server.trimmed().isEmpty() || message_.to.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("VMScript Error: Email\r\n\r\n%SMTP%, %MAILTO%, or %MAILFROM% "
                                   "entry invalid."),
                    QString());
        ok_->setEnabled(true);
        return;
    }
    if (!message_.attachmentPath.isEmpty())
        status_->setText(QStringLiteral("Encoding file attachment . . ."));
    // The callbacks capture a QPointer, so progress that arrives after the window is destroyed is
    // ignored.
    const QPointer<frmEmail> self(this);
    mail::MailProgress progress;
    progress.status = [self](const QString& status) {
        if (self) self->status_->setText(status);
    };
    progress.finished = [self](bool ok, const QString& problem) {
        if (self) self->finished(ok, problem);
    };
    session_ = mail::startMail(message_, progress, this);
    // A null session, meaning the plugin could not be loaded, goes through the same failure path
    // and retry offer as a failed send.
    if (!session_)
        finished(false, QStringLiteral("The mail sender (%1) could not be loaded.")
                            .arg(QString::fromLatin1(mail::kMailPluginFile)));
}

void frmEmail::finished(bool ok, const QString& problem) {
    // The session is deleted later because finished may be running inside the session's own
    // callback.
    if (session_) session_->deleteLater();
    if (ok) {
        sent_ = true;
        status_->setText(QStringLiteral("Email procedure complete."));
        ok_->setEnabled(true);
        return;
    }
    status_->setText(QStringLiteral("Email not sent."));
    ShowMessage(QStringLiteral("There has been an error sending the email.\r\n\r\n") + problem,
                QStringLiteral("Email Error"));
    if (AskYesNo(QStringLiteral("Would you like to try sending the email again?"),
                 QStringLiteral("Email"))) {
        // A retry is queued from the event loop and leaves OK disabled; declining enables OK with
        // sent_ still false.
        QTimer::singleShot(0, this, &frmEmail::startSending);
        return;
    }
    ok_->setEnabled(true);
}

} // namespace velmora::dialogs
