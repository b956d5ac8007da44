/*
 * Looks up the mail plugin's start entry by name and calls it; returns nullptr when the entry
 * cannot be found.
 */
#include "mail/mail_sender.h"

#include "platform/plugins.h"

namespace velmora::mail {

QObject* startMail(const MailMessage& message, const MailProgress& progress, QObject* parent) {
    const auto start = reinterpret_cast<StartMail>(
        pluginEntry(QString::fromLatin1(kMailPluginFile), kStartMailEntry));
    return start ? start(message, progress, parent) : nullptr;
}

} // namespace velmora::mail
