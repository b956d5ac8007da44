/*
 * Turns an HREF into a LinkAction and hands it to a LinkHost. After a "SCRIPT:" prefix, matched in
 * any case, the text before "(" is the procedure, and the text up to the last ")" is split into
 * arguments. Any other address becomes one statement that the host runs.
 */
#include "render/link_action.h"

namespace velmora::render {

namespace {

// "a, 'b c', "d"": split at commas outside quotes, trimmed, the quotes removed.
QStringList splitArguments(const QString& text) {
    QStringList arguments;
    QString current;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            // A quote ends only at the same quote character, so inside 'it"s' the double quote is
            // kept.
            if (c == quote) quote = QChar();
            else current += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(',')) {
            arguments += current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    // A trailing piece counts when it is non-empty or follows a comma: "a," gives "a" and an empty
    // argument, while blank text gives no arguments.
    if (!current.trimmed().isEmpty() || !arguments.isEmpty()) arguments += current.trimmed();
    return arguments.mid(0, kMaxLinkArguments);
}

LinkAction procedureCall(const QString& call) {
    LinkAction action;
    action.kind = LinkAction::Kind::CallProcedure;
    const qsizetype open = call.indexOf(QLatin1Char('('));
    if (open < 0) {
        action.name = call.trimmed();
        return action;
    }
    action.name = call.left(open).trimmed();
    qsizetype close = call.lastIndexOf(QLatin1Char(')'));
    // A missing or early ")" takes the arguments to the end, so "Show(1, 2" gives "1" and "2".
    if (close < open) close = call.size();
    action.arguments = splitArguments(call.mid(open + 1, close - open - 1));
    return action;
}

} // namespace

QString scriptStringLiteral(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

LinkAction linkAction(const QString& href) {
    static const QString script = QStringLiteral("SCRIPT:");
    static const QString quill = QStringLiteral("QUILLSCRIPT:");
    if (href.startsWith(script, Qt::CaseInsensitive)) return procedureCall(href.mid(script.size()));
    LinkAction action;
    action.statement = href.startsWith(quill, Qt::CaseInsensitive)
                           ? href.mid(quill.size())
                           : QStringLiteral("OpenFile ") + scriptStringLiteral(href);
    return action;
}

void performLinkAction(const QString& href, LinkHost& host) {
    const LinkAction action = linkAction(href);
    if (action.kind == LinkAction::Kind::CallProcedure)
        host.callProcedure(action.name, action.arguments);
    else
        host.runStatement(action.statement);
}

} // namespace velmora::render
