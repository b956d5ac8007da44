#pragma once
// The e-mail status window: sends one message and shows how far it got ("Email Status :",
// "Connecting to Mail Server", ... "Email procedure complete."); OK is enabled when sending has
// ended. A failure is shown with the server's words and the student may try again.

#include "mail/mail_message.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

namespace velmora::dialogs {

class frmEmail final : public QDialog {
    Q_OBJECT
public:
    explicit frmEmail(mail::MailMessage message, QWidget* parent = nullptr);
    ~frmEmail() override;

    // Sends the message while the window shows, modally; true when the server took it.
    static bool run(const mail::MailMessage& message, QWidget* parent = nullptr);

    bool sent() const { return sent_; }
    QString status() const;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void startSending();
    void finished(bool ok, const QString& problem);

    mail::MailMessage message_;
    QPointer<QObject> session_; // the SMTP conversation of the mail plugin
    QLabel* status_;
    QPushButton* ok_;
    bool started_ = false;
    bool sent_ = false;
};

} // namespace velmora::dialogs
