// The store setters: "$_var.", "$_array.", "$_session." and "$_system." lines.

#include "data/text_reference.h"
#include "platform/messages.h"
#include "script/statements/statement_host.h"
#include "script/statements/statement_rows.h"
#include "script/stores/script_stores.h"
#include "script/stores/text_file.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

namespace velmora::script::statements {
namespace {

using data::trimBlanks;
using stores::scriptStores;

bool setDataSource(Invocation& call) {
    // The argument is expanded before the path is resolved, so an expanded value may be a full
    // path or a test-folder name.
    scriptStores().record.setDataSource(pathOrInTestFolder(call.expand(call.argument)));
    return true;
}

bool setRecordValue(Invocation& call) {
    // The split is made on the raw argument. The name and the value are then trimmed and expanded
    // separately and rejoined with "=".
    const stores::Assignment parts = stores::splitAssignment(call.argument);
    const QString assignment =
        call.expand(trimBlanks(parts.name)) + u'=' + call.expand(trimBlanks(parts.value));
    scriptStores().record.setValue(assignment);
    return true;
}

bool setRecordNumber(Invocation& call) {
    // A non-numeric or out-of-int-range value fails the statement; "2.5" sets record 2.
    const std::optional<int> number = strictInt32(call.expand(call.argument));
    if (!number) return false;
    scriptStores().record.setRecordNumber(*number);
    return true;
}

bool setArrayValue(Invocation& call) {
    const stores::Assignment parts = stores::splitAssignment(call.argument);
    const auto& expander = call.executor.expanderStatements();
    // With no handler installed the line has no effect but still counts as success.
    if (!expander.setArrayValue) return true;
    return expander.setArrayValue(call.expand(trimBlanks(parts.name)),
                                  call.expand(trimBlanks(parts.value)));
}

bool sortArray(Invocation& call) {
    const auto& expander = call.executor.expanderStatements();
    // The argument goes to the handler unexpanded.
    if (expander.sortArray) expander.sortArray(call.argument);
    return true;
}

bool setSessionValue(Invocation& call) {
    const stores::Assignment parts = stores::splitAssignment(call.argument);
    scriptStores().session.set(call.expand(trimBlanks(parts.name)),
                               call.expand(trimBlanks(parts.value)));
    return true;
}

bool removeSessionValues(Invocation& call) {
    // Each comma piece is expanded but not trimmed, so "a, b" removes "a" and " b".
    for (const QString& name : call.argument.split(u','))
        scriptStores().session.remove(call.expand(name));
    return true;
}

// A page's body HTML with the three entities of its text turned back into characters.
QString pageSessionText(QString html) {
    // "&amp;" is replaced last, so "&amp;lt;" becomes "&lt;" rather than "<".
    return html.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// The session values of a web page: its body is written to "vms_tmp_fromurl_" in the test
// folder, read back and the file deleted.
bool populateFromWebAddress(const QString& address) {
    QString body;
    // On failure the host's reason text is shown with the address, and the statement fails.
    if (!statementHost().loadPageBody(address, body)) {
        ShowMessage(QStringLiteral("Unable to load session values from a web address:\r\n\r\n") +
                        address + QStringLiteral("\r\n\r\n") + body,
                    QStringLiteral("VMScript Error"));
        return false;
    }
    const QString temporary = inTestFolder(QStringLiteral("vms_tmp_fromurl_"));
    // Going through a file lets the page body be loaded by the same ReadTextFile and loadElements
    // path as a session file. The file is removed afterwards.
    stores::WriteTextFile(temporary, pageSessionText(body));
    scriptStores().session.loadElements(stores::ReadTextFile(temporary));
    QFile::remove(temporary);
    return true;
}

bool populateSession(Invocation& call) {
    const QString source = call.expand(call.argument);
    // The test is case-sensitive, and a source with a drive marker ":\" is always read as a file.
    if (!source.contains(QLatin1String(":\\")) && source.contains(QLatin1String("ttp://")))
        return populateFromWebAddress(source);
    scriptStores().session.loadElements(stores::ReadTextFile(pathOrInTestFolder(source)));
    return true;
}

bool clearSession(Invocation&) {
    scriptStores().session.clear();
    return true;
}

bool setClipboard(Invocation& call) {
    const QString text = call.expand(call.argument);
    // clipboard() can give null, for example without a GUI application, in which case nothing is
    // set.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
    return true;
}

bool clearClipboard(Invocation&) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->clear();
    return true;
}

// The full line is matched again here. Prefix matching means "$_session.clear" also takes
// "$_session.clearall". A "$_var." line that matches no row has no effect and succeeds.
const StatementRow kStoreRows[] = {
    {Match::Prefix, "$_var.setdatasource(", setDataSource},
    {Match::Prefix, "$_var.setvalue(", setRecordValue},
    {Match::Prefix, "$_var.setrecordnumber(", setRecordNumber},
    {Match::Prefix, "$_array.setvalue(", setArrayValue},
    {Match::Prefix, "$_array.sort(", sortArray},
    {Match::Prefix, "$_session.setvalue(", setSessionValue},
    {Match::Prefix, "$_session.remove(", removeSessionValues},
    {Match::Prefix, "$_session.populate(", populateSession},
    {Match::Prefix, "$_session.clear", clearSession},
    {Match::Prefix, "$_system.setclipboard(", setClipboard},
    {Match::Prefix, "$_system.clearclipboard", clearClipboard},
};

} // namespace

bool runStoreStatement(Invocation& call) {
    return runFirstMatch(kStoreRows, call.executor, call.line);
}

} // namespace velmora::script::statements
