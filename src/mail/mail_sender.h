#pragma once
// The SMTP sender (QtNetwork, with the TLS library behind it) lives in a plugin of its own,
// libvelmora-mail.so, loaded when the first e-mail is sent, so a run that sends no mail never
// maps the network libraries.

#include "mail/mail_message.h"

#include <QString>
#include <functional>

class QObject;

namespace velmora::mail {

inline constexpr char kMailPluginFile[] = "libvelmora-mail.so";
inline constexpr char kStartMailEntry[] = "velmoraStartMail";

// How far a message got: "Connecting to Mail Server", "Connected to Mail Server", "Sending
// mail . . . "; then once whether the server took it (or why not).
struct MailProgress {
    std::function<void(const QString& status)> status;
    std::function<void(bool ok, const QString& problem)> finished;
};

using StartMail = QObject* (*)(const MailMessage& message, const MailProgress& progress,
                               QObject* parent);

// Starts the SMTP conversation that sends message; it runs in the event loop and reports
// through progress. The returned object is the conversation (a child of parent; deleting it
// ends the conversation). nullptr when the mail plugin cannot be loaded.
QObject* startMail(const MailMessage& message, const MailProgress& progress, QObject* parent);

} // namespace velmora::mail
