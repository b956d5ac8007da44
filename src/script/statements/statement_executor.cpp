/*
 * Recognises and runs one script line. The line may first be rewritten by the name translator, is
 * lower-cased once for matching, and goes to the first matching row of one of three tables: the
 * lone "setproperty" row, the "command." rows or the general rows. Each row names a statement
 * function, which gets an Invocation holding the caller's line and the argument cut from it. A
 * line that no row takes goes to the installed slot assignment, and the common tail runs after
 * every line whatever the outcome. The row helpers defined here are shared with the family files,
 * which dispatch their own tables through runFirstMatch.
 */
#include "script/statements/statement_executor.h"

#include "data/test_data.h"
#include "script/interface_settings.h"
#include "script/script_host.h"
#include "script/statements/statement_rows.h"

namespace velmora::script::statements {
namespace {

// The dispatch chain. Rows after the first are tried only when the line does not begin with
// "command."; the "command." rows only when it does.
const StatementRow kLeadRow{Match::Prefix, "setproperty", setPropertyStatement};

// Rows are tried top to bottom and the first match wins, so order matters: "email.mailfile" must
// come before the "email." family row. Rows with skip 0 hand the whole line to a family
// dispatcher, which matches it again against its own table. "end" is a Trimmed row, so "endapp"
// does not stop there.
const StatementRow kLineRows[] = {
    {Match::Prefix, "$_var.", runStoreStatement, 0},
    {Match::Prefix, "$_array.", runStoreStatement, 0},
    {Match::Prefix, "$_session.", runStoreStatement, 0},
    {Match::Prefix, "$_system.", runStoreStatement, 0},
    {Match::Prefix, "file.", runFileStatement, 0},
    {Match::Prefix, "dim", declareStatement},
    {Match::Prefix, "message", messageStatement},
    {Match::Prefix, "trace(", traceStatement},
    {Match::Prefix, "goto", gotoStatement},
    {Match::Prefix, "call", gotoStatement},
    {Match::Prefix, "%qindex% = ", questionIndexStatement},
    {Match::Prefix, "$q.setindex ", questionIndexStatement},
    {Match::Prefix, "display", displayStatement},
    {Match::Prefix, "play", playStatement},
    {Match::Prefix, "jumpto.q.number", jumpToNumberStatement},
    {Match::Prefix, "jumpto.q.qid", jumpToIdStatement},
    {Match::Trimmed, "refresh", refreshStatement},
    {Match::Prefix, "splashimage", splashImageStatement, 0},
    {Match::Trimmed, "end", endStatement},
    {Match::Prefix, "print", printStatement},
    {Match::Prefix, "save", saveStatement},
    {Match::Prefix, "vsave", vsaveStatement},
    {Match::Prefix, "mailfile", mailFileStatement},
    {Match::Prefix, "email.mailfile", mailFileStatement},
    {Match::Prefix, "mailtext", mailTextStatement},
    {Match::Prefix, "email.mailtext", mailTextStatement},
    {Match::Trimmed, "endapp", endAppStatement},
    {Match::Prefix, "session.", runSessionSetting, 0},
    {Match::Prefix, "shell ", shellStatement},
    {Match::Prefix, "test.q.", runInterfaceSetting, 0},
    {Match::Prefix, "click", clickStatement},
    {Match::Contains, ".move", moveStatement, 0},
    {Match::Prefix, "command ", commandStatement},
    {Match::Prefix, "runwait", runWaitStatement},
    {Match::Prefix, "pause", pauseStatement},
    {Match::Prefix, "email.", runMailSetting, 0},
    {Match::Prefix, "%smtp% = ", mailServerStatement},
    {Match::Prefix, "%mailto% = ", mailToStatement},
    {Match::Prefix, "%mailfrom% = ", mailFromStatement},
    {Match::Prefix, "domethod", doMethodStatement},
    {Match::Prefix, "defvar", slotCountStatement},
    {Match::Prefix, "parsevar", expansionModeStatement},
    {Match::Prefix, "setformelement(", noEffectStatement},
};

// Because "command.end" must equal the trimmed line, "command.endhard" passes that row and reaches
// its own. A "command." line that matches no row here has no effect and is never tried as an
// assignment.
const StatementRow kCommandRows[] = {
    {Match::Prefix, "command.showmessage ", messageStatement},
    {Match::Prefix, "command.showtextfromfile ", showTextFromFileStatement},
    {Match::Prefix, "command.showhtml", showHtmlStatement},
    {Match::Prefix, "command.showinlinehtml", showInlineHtmlStatement},
    {Match::Prefix, "command.showimage ", showImageStatement},
    {Match::Prefix, "command.printfile ", printFileStatement},
    {Match::Prefix, "command.playsound ", playSoundStatement},
    {Match::Prefix, "command.click ", clickStatement},
    {Match::Prefix, "command.runfile ", runFileCommandStatement},
    {Match::Prefix, "command.runandwait ", runWaitStatement},
    {Match::Prefix, "command.clicommand ", cliCommandStatement},
    {Match::Prefix, "command.delay ", delayStatement},
    {Match::Trimmed, "command.end", endStatement},
    {Match::Trimmed, "command.endhard", endAppStatement},
};

// Expects the already lower-cased line, so "Command.Delay" also counts.
bool isCommandLine(const QString& lowerLine) {
    return lowerLine.startsWith(QLatin1String("command."));
}

// Used as a pre-check so that a line no general row takes can fall through to assignment, since
// runFirstMatch alone reports true for no match.
bool anyRowMatches(std::span<const StatementRow> rows, const QString& lowerLine) {
    for (const StatementRow& row : rows)
        if (rowMatches(row, lowerLine)) return true;
    return false;
}

} // namespace

// lowerLine must already be lower case, because spellings are stored lower case and compared
// case-sensitively. The return after the switch covers a Match value outside the three cases.
bool rowMatches(const StatementRow& row, const QString& lowerLine) {
    const QLatin1String spelling(row.spelling);
    switch (row.match) {
    case Match::Prefix:
        return lowerLine.startsWith(spelling);
    case Match::Trimmed:
        return lowerLine.trimmed() == spelling;
    case Match::Contains:
        return lowerLine.contains(spelling);
    }
    return false;
}

// Worked cases: "$_var.setvalue(a=1)" with a 15-character spelling gives "a=1)" and drops the last
// character, leaving "a=1". For "command.delay 500" the spelling ends in a space, giving "500".
// For "message hi" one separator is skipped, giving "hi". skip 0 yields the whole line. The
// chopped guard avoids chopping when nothing follows the spelling.
QString rowArgument(const StatementRow& row, const QString& line) {
    if (row.skip >= 0) return line.mid(row.skip);
    const QLatin1String spelling(row.spelling);
    const qsizetype length = spelling.size();
    if (spelling.endsWith(u'(')) return line.mid(length).chopped(line.size() > length ? 1 : 0);
    return line.mid(spelling.endsWith(u' ') ? length : length + 1);
}

// Builds a temporary Prefix row whose skip defaults to -1, so the usual convention applies. Its
// null run is never called.
QString rowArgumentOf(const QString& line, const char* spelling) {
    return rowArgument(StatementRow{Match::Prefix, spelling, nullptr}, line);
}

// Matching uses a lowered copy, but the statement gets the caller's line by reference, so a
// rewrite by the statement reaches execute's caller. Returns true when no row matches.
bool runFirstMatch(std::span<const StatementRow> rows, StatementExecutor& executor, QString& line) {
    const QString lower = line.toLower();
    for (const StatementRow& row : rows) {
        if (!rowMatches(row, lower)) continue;
        Invocation call{executor, line, rowArgument(row, line)};
        return row.run(call);
    }
    return true;
}

// The test folder is held process-wide, so constructing any executor with a host replaces it for
// every executor.
StatementExecutor::StatementExecutor(ScriptHost* scripts) : scripts_(scripts) {
    if (scripts_) setTestFolder(scripts_->testData().folder());
}

// execute may rewrite its argument, so it works on a copy and the caller's text stays as given.
void StatementExecutor::executeLine(const QString& line) {
    QString copy = line;
    execute(copy);
}

QString StatementExecutor::expandText(const QString& text) {
    return expand(text);
}

bool StatementExecutor::execute(QString& line) {
    // Translation runs before the lower-casing below, so matching sees the translated names.
    if (expander_.namedVariablesActive && expander_.namedVariablesActive() && translate_)
        line = translate_(line);
    const QString lower = line.toLower();
    bool ok = true;
    // The lead row is checked before the "command." test. Its statement reads the line itself
    // rather than the row argument.
    if (rowMatches(kLeadRow, lower)) {
        ok = runFirstMatch({&kLeadRow, 1}, *this, line);
    } else if (isCommandLine(lower)) {
        ok = runFirstMatch(kCommandRows, *this, line);
    } else if (anyRowMatches(kLineRows, lower)) {
        ok = runFirstMatch(kLineRows, *this, line);
    } else if (expander_.assign) {
        expander_.assign(line, &ok);
    }
    // Runs even when the statement failed or nothing matched.
    commonTail(line);
    return ok;
}

void StatementExecutor::commonTail(const QString& line) {
    const InterfaceSettings& settings = interfaceSettings();
    // The answer colour is reapplied after every line once it has been set.
    if (settings.Answer_Color_Was_Set) statementHost().setQuestionTextColour(settings.Answer_Color);
    chooseInTail(*this, line);
}

} // namespace velmora::script::statements
