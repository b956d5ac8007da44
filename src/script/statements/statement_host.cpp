/*
 * Keeps the process-wide StatementHost that statements reach through statementHost(). The host is
 * either the one a client installed or a built-in default whose methods report failure or do
 * nothing. Installation swaps a raw pointer and hands back the previous one, so the installer
 * keeps ownership and must keep its host alive while it is installed.
 */
#include "script/statements/statement_host.h"

#include "script/program_start.h"

namespace velmora::script::statements {
namespace {

StatementHost& defaultHost() {
    // The base class itself serves as the do-nothing fallback.
    static StatementHost host;
    return host;
}

StatementHost*& currentHost() {
    static StatementHost* host = nullptr;
    return host;
}

} // namespace

bool StatementHost::printText(const QString&) {
    return false;
}
bool StatementHost::choose(const QString&) {
    return false;
}
std::optional<int> StatementHost::questionNumberOfId(const QString&) const {
    return std::nullopt;
}
void StatementHost::moveMainWindow(int, int, int, int) {}
bool StatementHost::showPicture(const QString&, std::optional<PictureSize>,
                                std::optional<PictureSize>) {
    return false;
}
bool StatementHost::showSplash(const QString&, int) {
    return false;
}
bool StatementHost::loadPageBody(const QString&, QString& text) {
    // The reason is filled in because callers show text on failure, for example the session
    // populate message.
    text = QStringLiteral("No web browser is available.");
    return false;
}
void StatementHost::trace(const QString&) {}
bool StatementHost::sendMail(const mail::MailMessage&) {
    return false;
}

void StatementHost::openDocument(const QString& path) {
    script::openDocument(path, QString());
}

StatementHost* setStatementHost(StatementHost* host) {
    // Returns the old host so a caller can restore it. Passing nullptr makes statementHost fall
    // back to the default.
    return std::exchange(currentHost(), host);
}

StatementHost& statementHost() {
    return currentHost() ? *currentHost() : defaultHost();
}

} // namespace velmora::script::statements
