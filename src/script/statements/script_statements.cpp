// The statements on the script's own state: declarations and the expander's settings,
// messages and tracing, sections, ending, the session, interface and mail settings.

#include "data/test_data.h"
#include "data/text_reference.h"
#include "platform/messages.h"
#include "script/interface_settings.h"
#include "script/script_host.h"
#include "script/script_state.h"
#include "script/statements/statement_rows.h"

#include <QColor>

namespace velmora::script::statements {
namespace {

using data::trimBlanks;

// An unset expander hook counts as success, so these statements return true when the expander
// provides no handler.
bool runSetting(const std::function<bool(const QString&)>& setting, const QString& argument) {
    return setting ? setting(argument) : true;
}

// ---- session settings: stored for test assembly and delivery

data::SessionValues* sessionValues(Invocation& call) {
    // With no ScriptHost the session statements change nothing and still return true.
    ScriptHost* scripts = call.executor.scripts();
    return scripts ? &scripts->testData().session() : nullptr;
}

bool setReviewMode(Invocation& call) {
    // Review mode and option shuffle receive the raw argument, while the rules script and question
    // shuffle receive it expanded.
    if (auto* session = sessionValues(call)) session->setReviewModeCommand(call.argument);
    return true;
}

bool setOptionShuffle(Invocation& call) {
    if (auto* session = sessionValues(call))
        session->setMultiOptionAnswerShuffleModeCommand(call.argument);
    return true;
}

bool setRulesScript(Invocation& call) {
    if (auto* session = sessionValues(call))
        session->setRulesScriptCommand(call.expand(call.argument));
    return true;
}

bool setQuestionShuffle(Invocation& call) {
    if (auto* session = sessionValues(call))
        session->setQuestionShuffleModeCommand(call.expand(call.argument));
    return true;
}

const StatementRow kSessionRows[] = {
    {Match::Prefix, "session.setreviewmode", setReviewMode},
    {Match::Prefix, "session.setmultioptionshufflemode", setOptionShuffle},
    {Match::Prefix, "session.setrulesscript", setRulesScript},
    {Match::Prefix, "session.setquestionshufflemode", setQuestionShuffle},
};

// ---- "test.q." settings of the Interface object

enum class SettingKind : std::uint8_t { Text, Integer, Switch, Colour, Prefix };

// One table row per setting. Only the member pointers that match kind are set: text for Text and
// Prefix, integer, flag, or colour with colourSet. The rest stay null.
struct InterfaceSetting {
    const char* spelling;
    SettingKind kind;
    QString InterfaceSettings::*text = nullptr;
    int InterfaceSettings::*integer = nullptr;
    bool InterfaceSettings::*flag = nullptr;
    std::uint32_t InterfaceSettings::*colour = nullptr;
    bool InterfaceSettings::*colourSet = nullptr;
};

using IS = InterfaceSettings;
// The first spelling that starts the lowercased line is applied; no spelling here is a prefix of
// another.
const InterfaceSetting kInterfaceSettings[] = {
    {"test.q.font.name", SettingKind::Text, &IS::Question_Font},
    {"test.q.margin.top", SettingKind::Integer, nullptr, &IS::Question_TopMargin},
    {"test.q.margin.left", SettingKind::Integer, nullptr, &IS::Question_LeftMargin},
    {"test.q.margin.right", SettingKind::Integer, nullptr, &IS::Question_RightMargin},
    {"test.q.font.bold", SettingKind::Switch, nullptr, nullptr, &IS::Question_Bold},
    {"test.q.font.size", SettingKind::Integer, nullptr, &IS::Question_PointSize},
    {"test.q.font.color", SettingKind::Colour, nullptr, nullptr, nullptr, &IS::Question_Color,
     &IS::Question_Color_Was_Set},
    {"test.q.answer.font.name", SettingKind::Text, &IS::Answer_Font},
    {"test.q.answer.font.bold", SettingKind::Switch, nullptr, nullptr, &IS::Answer_Bold},
    {"test.q.answer.font.size", SettingKind::Integer, nullptr, &IS::Answer_PointSize},
    {"test.q.answer.font.color", SettingKind::Colour, nullptr, nullptr, nullptr, &IS::Answer_Color,
     &IS::Answer_Color_Was_Set},
    {"test.q.answer.margin.left", SettingKind::Integer, nullptr, &IS::Answer_LeftMargin},
    {"test.q.answer.margin.right", SettingKind::Integer, nullptr, &IS::Answer_RightMargin},
    {"test.q.prefix", SettingKind::Prefix, &IS::Question_Prefix},
};

// The platform's strict true/false conversion: "True", "False" or a number (non-zero true).
std::optional<bool> strictSwitch(const QString& text) {
    // Example: " TRUE " gives true, "0" gives false, "2.5" gives true, and "yes" gives no value,
    // which refuses the setting.
    const QString trimmed = trimBlanks(text);
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    if (const std::optional<double> number = strictNumber(trimmed)) return *number != 0;
    return std::nullopt;
}

bool applyInterfaceSetting(const InterfaceSetting& setting, const QString& line, Invocation& call) {
    InterfaceSettings& settings = interfaceSettings();
    // The value starts right after the spelling with no separator required, so test.q.font.size12
    // and test.q.font.size 12 both set 12.
    const qsizetype length = qsizetype(qstrlen(setting.spelling));
    if (setting.kind == SettingKind::Prefix) {
        // The prefix is stored exactly as written, unexpanded and untrimmed, so a space after the
        // spelling is kept.
        settings.*setting.text = line.mid(length);
        return true;
    }
    const QString value = call.expand(trimBlanks(line.mid(length)));
    switch (setting.kind) {
    case SettingKind::Text:
        settings.*setting.text = value;
        return true;
    case SettingKind::Integer:
    case SettingKind::Colour: {
        // Colours are parsed as signed 32-bit integers and stored bit for bit as unsigned, so -1
        // becomes 0xFFFFFFFF. The colour is marked set only when the number parses.
        const std::optional<int> number = strictInt32(value);
        // A value that does not parse leaves the setting unchanged and returns false.
        if (!number) return false;
        if (setting.kind == SettingKind::Integer) {
            settings.*setting.integer = *number;
        } else {
            settings.*setting.colour = std::uint32_t(*number);
            settings.*setting.colourSet = true;
        }
        return true;
    }
    case SettingKind::Switch: {
        const std::optional<bool> on = strictSwitch(value);
        if (!on) return false;
        settings.*setting.flag = *on;
        return true;
    }
    case SettingKind::Prefix:
        break;
    }
    return true;
}

// ---- mail settings

bool setMailServer(Invocation& call) {
    // These trim the expanded value, unlike mailServerStatement and its pair, which store the
    // expansion untrimmed.
    scriptState().mailServer = trimBlanks(call.expand(call.argument));
    return true;
}
bool setMailTo(Invocation& call) {
    scriptState().mailTo = trimBlanks(call.expand(call.argument));
    return true;
}
bool setMailFrom(Invocation& call) {
    scriptState().mailFrom = trimBlanks(call.expand(call.argument));
    return true;
}

// The argument starts right after the spelling (the separator is trimmed away).
const StatementRow kMailRows[] = {
    {Match::Prefix, "email.setsmtp", setMailServer, 13},
    {Match::Prefix, "email.setmailto", setMailTo, 15},
    {Match::Prefix, "email.setmailfrom", setMailFrom, 17},
};

} // namespace

bool runSessionSetting(Invocation& call) {
    return runFirstMatch(kSessionRows, call.executor, call.line);
}

bool runInterfaceSetting(Invocation& call) {
    const QString lower = call.line.toLower();
    for (const InterfaceSetting& setting : kInterfaceSettings)
        if (lower.startsWith(QLatin1String(setting.spelling)))
            return applyInterfaceSetting(setting, call.line, call);
    // A line that matches no spelling is ignored, and the statement still returns true.
    return true;
}

bool runMailSetting(Invocation& call) {
    return runFirstMatch(kMailRows, call.executor, call.line);
}

bool mailServerStatement(Invocation& call) {
    // Stores the expanded argument untrimmed; the mail functions check these values only when a
    // file is mailed.
    scriptState().mailServer = call.expand(call.argument);
    return true;
}
bool mailToStatement(Invocation& call) {
    scriptState().mailTo = call.expand(call.argument);
    return true;
}
bool mailFromStatement(Invocation& call) {
    scriptState().mailFrom = call.expand(call.argument);
    return true;
}
bool mailFileStatement(Invocation& call) {
    // The file name is expanded here, and the file's text is expanded again inside
    // MailAttachmentFile. Failures show their own messages, so this returns true in every case.
    MailAttachmentFile(call.executor, call.expand(call.argument));
    return true;
}
bool mailTextStatement(Invocation& call) {
    MailTextFile(call.executor, call.expand(call.argument));
    return true;
}

bool declareStatement(Invocation& call) {
    const auto& expander = call.executor.expanderStatements();
    // The whole line, not the argument, goes to the declare hook; with no hook the declaration is
    // ignored.
    return expander.declare ? expander.declare(call.line) : true;
}

bool questionIndexStatement(Invocation& call) {
    return runSetting(call.executor.expanderStatements().setQuestionIndex, call.argument);
}

bool slotCountStatement(Invocation& call) {
    return runSetting(call.executor.expanderStatements().setSlotCount, call.argument);
}

bool expansionModeStatement(Invocation& call) {
    return runSetting(call.executor.expanderStatements().setExpansionMode, call.argument);
}

bool messageStatement(Invocation& call) {
    ShowMessage(call.expand(call.argument), QString());
    return true;
}

bool traceStatement(Invocation& call) {
    statementHost().trace(call.expand(call.argument));
    return true;
}

bool gotoStatement(Invocation& call) {
    ScriptHost* scripts = call.executor.scripts();
    // Without a host, or when the test script has no lines, goto does nothing.
    if (!scripts || scripts->TestScriptLines().isEmpty()) return true;
    // The name is everything after the first five characters, expanded. It is passed to
    // RunPackageSection as is and then with "sub " in front: goto intro passes intro, then sub
    // intro.
    const QString name = call.expand(call.line.mid(5));
    scripts->RunPackageSection(name);
    scripts->RunPackageSection(QStringLiteral("sub ") + name);
    return true;
}

bool endStatement(Invocation&) {
    statementHost().endTest();
    return true;
}

bool endAppStatement(Invocation&) {
    statementHost().endApplication();
    return true;
}

// Statements mapped here are accepted and have no effect.
bool noEffectStatement(Invocation&) {
    return true;
}

} // namespace velmora::script::statements
