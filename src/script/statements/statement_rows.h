#pragma once
// The rows of the statement table and the helpers their statements share. Internal to the
// executor.

#include "script/statements/statement_executor.h"
#include "script/statements/statement_host.h"

#include <QString>
#include <optional>
#include <span>

namespace velmora::script::statements {

// One line being run by one row.
struct Invocation {
    StatementExecutor& executor;
    QString& line;    // the caller's line (some statements rewrite it)
    QString argument; // the line after the spelling, by the row's convention

    QString expand(const QString& text) const { return executor.expand(text); }
};

// A statement: false when it failed.
using Statement = bool (*)(Invocation&);

enum class Match : std::uint8_t {
    Prefix,  // the first characters, lower-cased, are the spelling
    Trimmed, // the trimmed, lower-cased line is the spelling
    Contains // the lower-cased line holds the spelling anywhere
};

struct StatementRow {
    Match match;
    const char* spelling; // lower case
    Statement run;
    // Characters before the argument; -1 for the usual convention (the spelling and one
    // separator, the spelling alone when it ends in a space, and for a spelling that ends in
    // "(" the rest of the line without its last character).
    int skip = -1;
};

bool rowMatches(const StatementRow& row, const QString& lowerLine);
QString rowArgument(const StatementRow& row, const QString& line);
// Runs the first row of rows that matches; nothing when none does (a family whose members do
// not match leaves the line without effect). False when the statement failed.
// The argument of line after spelling by the usual convention (for a line rewritten by its
// statement).
QString rowArgumentOf(const QString& line, const char* spelling);
bool runFirstMatch(std::span<const StatementRow> rows, StatementExecutor& executor, QString& line);

// ---- paths and numbers

// The test folder the paths of the statements are in (ends in "/").
void setTestFolder(const QString& folder);
const QString& testFolder();

// name in the test folder unless it is a path of its own ("C:\..." or "/...").
QString pathOrInTestFolder(const QString& name);
// name always in the test folder.
QString inTestFolder(const QString& name);
// The strict, locale-aware conversion: the whole text (spaces around allowed) must be a number
// in the user's number format.
std::optional<double> strictNumber(const QString& text);
std::optional<int> strictInt32(const QString& text);

// The file read line by line, each line followed by CR LF; nothing when it cannot be read.
std::optional<QString> readFileLines(const QString& path);

// ", noparse" (any case, with or without the space) in an argument: removed, and true when it
// was there.
bool takeNoParse(QString& argument);

// ---- mail

// A message with the server, recipient and sender of the mail settings.
mail::MailMessage mailSettingsMessage();
// Sends the expanded copy "_" + name of a file of the test folder as an attachment.
void MailAttachmentFile(StatementExecutor& executor, const QString& name);
// Sends the expanded text of a file of the test folder as the message body.
void MailTextFile(StatementExecutor& executor, const QString& name);

// ---- the families (each file has its rows)

bool runStoreStatement(Invocation& call);   // "$_var.", "$_array.", "$_session.", "$_system."
bool runFileStatement(Invocation& call);    // "file."
bool runSessionSetting(Invocation& call);   // "session."
bool runInterfaceSetting(Invocation& call); // "test.q."
bool runMailSetting(Invocation& call);      // "email."

// Part of the file, print and program statements.
bool saveStatement(Invocation& call);
bool vsaveStatement(Invocation& call);
bool printStatement(Invocation& call);
bool printFileStatement(Invocation& call);
bool shellStatement(Invocation& call);
bool runFileCommandStatement(Invocation& call);
bool commandStatement(Invocation& call);
bool cliCommandStatement(Invocation& call);
bool runWaitStatement(Invocation& call);
bool pauseStatement(Invocation& call);
bool delayStatement(Invocation& call);

// Window, control and question statements.
bool setPropertyStatement(Invocation& call);
bool doMethodStatement(Invocation& call);
bool moveStatement(Invocation& call);
bool clickStatement(Invocation& call);
bool displayStatement(Invocation& call);
bool showTextFromFileStatement(Invocation& call);
bool showHtmlStatement(Invocation& call);
bool showInlineHtmlStatement(Invocation& call);
bool showImageStatement(Invocation& call);
bool splashImageStatement(Invocation& call);
bool playStatement(Invocation& call);
bool playSoundStatement(Invocation& call);
bool jumpToNumberStatement(Invocation& call);
bool jumpToIdStatement(Invocation& call);
bool refreshStatement(Invocation& call);
// The choice statements of the common tail; false when the line is none.
bool chooseInTail(StatementExecutor& executor, const QString& line);

// Statements on the script's own state.
bool declareStatement(Invocation& call);
bool messageStatement(Invocation& call);
bool traceStatement(Invocation& call);
bool gotoStatement(Invocation& call);
bool questionIndexStatement(Invocation& call);
bool slotCountStatement(Invocation& call);
bool expansionModeStatement(Invocation& call);
bool endStatement(Invocation& call);
bool endAppStatement(Invocation& call);
bool mailFileStatement(Invocation& call);
bool mailTextStatement(Invocation& call);
bool mailServerStatement(Invocation& call);
bool mailToStatement(Invocation& call);
bool mailFromStatement(Invocation& call);
bool noEffectStatement(Invocation& call);

} // namespace velmora::script::statements
