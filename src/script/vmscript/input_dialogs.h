#pragma once
// The dialogs the whole-text input forms open: the input dialog of a kind ("String", "Doc",
// "Integer", "List", "Order", "HotSpot", "DragAndDrop"), the yes-or-no question and the standard
// message box. The default ones are the client's own input dialogs, message box and yes/no
// prompt (platform/messages.h).

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

namespace velmora::script::vms {

class InputDialogs {
public:
    virtual ~InputDialogs() = default;
    // The answer the dialog leaves in its result holder (empty when cancelled).
    virtual QString input(const QString& kind, const QString& prompt,
                          const std::optional<QString>& defaultValue) = 0;
    virtual bool askYesNo(const QString& prompt, const QString& caption) = 0;
    // The standard message box: flags are the style plus the buttons; returns the result code
    // (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No).
    virtual int messageBox(const QString& prompt, const QString& title, int flags) = 0;
};

class DefaultInputDialogs final : public InputDialogs {
public:
    QString input(const QString& kind, const QString& prompt,
                  const std::optional<QString>& defaultValue) override;
    bool askYesNo(const QString& prompt, const QString& caption) override;
    int messageBox(const QString& prompt, const QString& title, int flags) override;
};

// Dialogs that answer from a list and record what they were asked ("kind|prompt|default" or
// "none", "yesno|prompt", "box|title|prompt|flags"): for command-line tools and tests. A yes/no
// question is answered Yes by the answer "yes" (any case); a message box by the number given.
class AnsweringDialogs final : public InputDialogs {
public:
    QString input(const QString& kind, const QString& prompt,
                  const std::optional<QString>& defaultValue) override;
    bool askYesNo(const QString& prompt, const QString& caption) override;
    int messageBox(const QString& prompt, const QString& title, int flags) override;

    std::deque<QString> answers;
    QStringList asked;

private:
    QString next();
};

InputDialogs* setInputDialogs(InputDialogs* dialogs);
InputDialogs& inputDialogs();

} // namespace velmora::script::vms
