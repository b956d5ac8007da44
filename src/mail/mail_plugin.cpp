// The mail plugin's one entry: an SMTP conversation for a message, started at once.

#include "mail/mail_sender.h"
#include "mail/smtp_session.h"

// The exported entry the sender looks up by name; extern "C" keeps the symbol unmangled, so the
// lookup string matches it.
extern "C" Q_DECL_EXPORT QObject* velmoraStartMail(const velmora::mail::MailMessage& message,
                                                   const velmora::mail::MailProgress& progress,
                                                   QObject* parent) {
    // The callbacks are connected before start, which already emits the first status, so nothing
    // is missed.
    auto* session = new velmora::mail::SmtpSession(message);
    session->setParent(parent);
    if (progress.status)
        QObject::connect(session, &velmora::mail::SmtpSession::statusChanged, progress.status);
    if (progress.finished)
        QObject::connect(session, &velmora::mail::SmtpSession::finished, progress.finished);
    session->start();
    return session;
}

// Stops the build if this entry's signature differs from StartMail, the type the looked-up symbol
// is cast to.
static_assert(std::is_same_v<decltype(&velmoraStartMail), velmora::mail::StartMail>);
