#include "script/vmscript/input_dialogs.h"

#include "platform/messages.h"

namespace velmora::script::vms {

namespace {

// The result codes of the buttons: the first for Yes (or OK), the second for No.
struct ButtonSet {
    bool question;
    int yes, no;
};

constexpr ButtonSet kButtonSets[] = {
    {false, 1, 1}, // OK
    {true, 1, 2},  // OK, Cancel
    {true, 4, 5},  // Abort, Retry, Ignore: Retry or Ignore
    {true, 6, 7},  // Yes, No, Cancel
    {true, 6, 7},  // Yes, No
    {true, 4, 2},  // Retry, Cancel
    {false, 1, 1}, {false, 1, 1},
};

DefaultInputDialogs defaultDialogs;
InputDialogs* currentDialogs = nullptr;

} // namespace

// The input windows open empty, so the empty default of the typed kinds changes nothing.
QString DefaultInputDialogs::input(const QString& kind, const QString& prompt,
                                   const std::optional<QString>&) {
    return ShowInputDialog(prompt, QString(), kind);
}

bool DefaultInputDialogs::askYesNo(const QString& prompt, const QString& caption) {
    return AskYesNo(prompt, caption);
}

int DefaultInputDialogs::messageBox(const QString& prompt, const QString& title, int flags) {
    const ButtonSet& set = kButtonSets[flags & 7];
    if (!set.question) {
        ShowMessage(prompt, title);
        return set.yes;
    }
    return AskYesNo(prompt, title) ? set.yes : set.no;
}

QString AnsweringDialogs::input(const QString& kind, const QString& prompt,
                                const std::optional<QString>& defaultValue) {
    asked.append(kind + u'|' + prompt + u'|' + (defaultValue ? QLatin1String("default") : QLatin1String("none")));
    return next();
}

bool AnsweringDialogs::askYesNo(const QString& prompt, const QString&) {
    asked.append(QLatin1String("yesno|") + prompt);
    return next().compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

int AnsweringDialogs::messageBox(const QString& prompt, const QString& title, int flags) {
    asked.append(QLatin1String("box|") + title + u'|' + prompt + u'|' + QString::number(flags));
    return next().toInt();
}

QString AnsweringDialogs::next() {
    if (answers.empty()) return {};
    QString answer = answers.front();
    answers.pop_front();
    return answer;
}

InputDialogs* setInputDialogs(InputDialogs* dialogs) {
    InputDialogs* previous = currentDialogs;
    currentDialogs = dialogs;
    return previous;
}

InputDialogs& inputDialogs() {
    return currentDialogs ? *currentDialogs : defaultDialogs;
}

} // namespace velmora::script::vms
