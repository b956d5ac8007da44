// The statements on the main question window and on what it shows: pressing its buttons,
// choosing answers, pictures, documents, web pages, sounds and moving to another question.

#include "data/text_helpers.h"
#include "data/text_reference.h"
#include "platform/sound.h"
#include "script/script_state.h"
#include "script/statements/statement_rows.h"

namespace velmora::script::statements {
namespace {

using data::trimBlanks;

// The buttons "click" presses besides Next and Back.
const char* const kClickTargets[] = {
    "print",   "help",    "hint",    "show",    "end",     "review",
    "mark",    "qbutton", "optiona", "optionb", "optionc", "optiond",
    "optione", "optionf", "optiong", "optionh", "optioni",
};

// An unreadable file returns false and shows nothing; otherwise the text is shown expanded unless
// expandText is false.
bool showTextFile(Invocation& call, const QString& path, bool expandText) {
    const std::optional<QString> text = readFileLines(path);
    if (!text) return false;
    statementHost().showDocument(expandText ? call.expand(*text) : *text);
    return true;
}

// The argument of a "command." line whose whole line is expanded first, expanded again and
// trimmed.
QString expandedArgument(Invocation& call, const char* spelling) {
    call.line = call.expand(call.line);
    return trimBlanks(call.expand(rowArgumentOf(call.line, spelling)));
}

// A picture size: pixels, or with "%" a percentage of the natural size.
std::optional<PictureSize> pictureSize(const QString& text) {
    // Example: "50%" gives 50 as a percentage, "120" gives 120 pixels, and an empty or non-numeric
    // piece gives no size.
    QString trimmed = trimBlanks(text);
    if (trimmed.isEmpty()) return std::nullopt;
    const bool percent = trimmed.endsWith(u'%');
    if (percent) trimmed.chop(1);
    const std::optional<double> value = strictNumber(trimmed);
    if (!value) return std::nullopt;
    return PictureSize{*value, percent};
}

QString htmlLocation(Invocation& call, const char* spelling) {
    QString location = expandedArgument(call, spelling);
    // ", noparse" is turned into ",noparse" in any case, and it stays in the location that is
    // passed on.
    location.replace(QLatin1String(", noparse"), QLatin1String(",noparse"), Qt::CaseInsensitive);
    const bool asGiven = call.line.contains(QLatin1String(":\\")) ||
                         call.line.contains(QLatin1String("http://"), Qt::CaseInsensitive);
    return asGiven ? location : inTestFolder(location);
}

} // namespace

bool clickStatement(Invocation& call) {
    // Next and Back only set the pending navigation in the script state. Any other name is pressed
    // only if it is listed in kClickTargets; unknown names are ignored and still return true.
    const QString target = trimBlanks(call.expand(call.argument)).toLower();
    if (target == QLatin1String("next")) {
        scriptState().pendingNavigation = Navigation::Next;
        return true;
    }
    if (target == QLatin1String("back")) {
        scriptState().pendingNavigation = Navigation::Back;
        return true;
    }
    for (const char* known : kClickTargets)
        if (target == QLatin1String(known)) statementHost().clickMainButton(target);
    return true;
}

bool chooseInTail(StatementExecutor& executor, const QString& line) {
    const QString lower = line.toLower();
    // skip is the length of the matched prefix: 7 for "choose " and 15 for "command.choose ". A
    // line with neither prefix returns false without calling the host.
    qsizetype skip = 0;
    if (lower.startsWith(QLatin1String("choose ")))
        skip = 7;
    else if (lower.startsWith(QLatin1String("command.choose ")))
        skip = 15;
    else
        return false;
    const QString choice = trimBlanks(executor.expand(line.mid(skip))).toLower();
    return statementHost().choose(choice);
}

bool displayStatement(Invocation& call) {
    call.line = call.expand(call.line);
    // The expanded line after its first eight characters is the file name, looked up in the test
    // folder.
    const QString path = inTestFolder(call.line.mid(8));
    // A name ending in txt, in any case, is shown as an expanded text document; every other name
    // is shown as a picture with no size given.
    if (!path.endsWith(QLatin1String("txt"), Qt::CaseInsensitive))
        return statementHost().showPicture(path, std::nullopt, std::nullopt);
    return showTextFile(call, path, true);
}

bool showTextFromFileStatement(Invocation& call) {
    QString argument = expandedArgument(call, "command.showtextfromfile ");
    const bool noParse = takeNoParse(argument);
    const QString path = call.line.contains(QLatin1String(":\\")) ? pathOrInTestFolder(argument)
                                                                  : inTestFolder(argument);
    return showTextFile(call, path, !noParse);
}

bool showHtmlStatement(Invocation& call) {
    statementHost().showHtml(htmlLocation(call, "command.showhtml"));
    return true;
}

bool showInlineHtmlStatement(Invocation& call) {
    statementHost().showInlineHtml(htmlLocation(call, "command.showinlinehtml"));
    return true;
}

bool showImageStatement(Invocation& call) {
    // The argument is split before expansion, and only the file piece is expanded. Example:
    // pic.png,50%,200 passes sizes of 50 percent and 200 pixels as they are written.
    const QStringList pieces = call.argument.split(u',');
    const QString file = call.expand(pieces.value(0));
    const QString path =
        call.line.contains(QLatin1String(":\\")) ? pathOrInTestFolder(file) : inTestFolder(file);
    return statementHost().showPicture(path, pictureSize(pieces.value(1)),
                                       pictureSize(pieces.value(2)));
}

bool splashImageStatement(Invocation& call) {
    // The two characters at 0-based positions 12 and 13 hold the seconds, and the name starts at
    // position 15. The value is clamped to 1–60 seconds.
    const int seconds = int(std::clamp(data::leadingValue(call.line.mid(12, 2)), 1.0, 60.0));
    return statementHost().showSplash(inTestFolder(call.line.mid(15)), seconds);
}

bool playStatement(Invocation& call) {
    // The line is not expanded here; the name is what follows its first five characters, looked up
    // in the test folder.
    PlaySoundFile(inTestFolder(call.line.mid(5)));
    return true;
}

bool playSoundStatement(Invocation& call) {
    const QString file = call.expand(call.argument);
    PlaySoundFile(file.contains(QLatin1String(":\\")) ? pathOrInTestFolder(file)
                                                      : inTestFolder(file));
    return true;
}

bool jumpToNumberStatement(Invocation& call) {
    // A value strictInt32 does not accept returns false without jumping.
    const std::optional<int> number = strictInt32(trimBlanks(call.expand(call.argument)));
    if (!number) return false;
    statementHost().jumpToQuestion(*number);
    return true;
}

bool jumpToIdStatement(Invocation& call) {
    // An id the host cannot map to a number returns false without jumping.
    const std::optional<int> number =
        statementHost().questionNumberOfId(trimBlanks(call.expand(call.argument)));
    if (!number) return false;
    statementHost().jumpToQuestion(*number);
    return true;
}

bool refreshStatement(Invocation&) {
    statementHost().refresh();
    return true;
}

} // namespace velmora::script::statements
