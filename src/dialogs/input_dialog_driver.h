#pragma once
// ShowMessage, AskYesNo and ShowInputDialog of the client: the presenter behind the platform's
// message interface (platform/messages.h), which the input forms of the text expansion and the
// UserInput object reach as well. The driver picks the window of a kind, fills it, shows it
// modally and asks again while the answer is not acceptable:
//   "" / "String"  the one-line input, once (an empty answer is an answer);
//   "Integer"      the one-line input until the answer reads as a number other than 0 or is
//                  exactly "0" ("Please enter a numeric value.", "Invalid Entry");
//   "List"         the list choice; "[No Selection]" when nothing was chosen;
//   "Order"        the ordered list until something was chosen ("Nothing was selected. Please
//                  try again.", "Invalid Selection");
//   "Doc"          the document input, captioned with the request, until something was entered
//                  ("Nothing was entered. Please try again.", "Invalid Entry");
//   "HotSpot", "DragAndDrop"  the picture answer windows (dialogs/picture_inputs.h).
// Without windows (an unattended run) nothing is shown and nothing waits: a message is kept as
// the last message, the prompt answers No and an input dialog answers empty.

#include "platform/messages.h"

#include <QStringList>

namespace velmora::dialogs {

class InputDialogDriver final : public MessagePresenter {
public:
    InputDialogDriver(const QString& testDataFolder, bool windows);

    void showMessage(const QString& text, const QString& title) override;
    bool askYesNo(const QString& text, const QString& title) override;
    QString showInputDialog(const QString& message, const QString& title,
                            const QString& kind) override;

    const QString& testDataFolder() const { return folder_; }

private:
    QString folder_;
    bool windows_;
};

// The parts of a request to an input dialog ("List", "Order", "HotSpot", "DragAndDrop"): the
// message without one trailing line break, split at ",".
QStringList requestParts(QString request);

// A "List" or "Order" request: the message, without one trailing line break, split at ",";
// part 0 (trimmed) is the message, the other parts (trimmed) the entries. "&#044;" becomes ","
// in the message of a list and in the entries of an ordered list.
struct ChoiceRequest {
    QString message;
    QStringList entries;
};
ChoiceRequest listRequest(const QString& message);
ChoiceRequest orderRequest(const QString& message);

// True when a numeric input is acceptable: it is "0" or reads as a number other than 0.
bool isNumericAnswer(const QString& answer);

// Makes the input dialogs the client's message presenter for a package's test data folder
// (where "msg.wav" is found); windows false for an unattended run.
void installInputDialogs(const QString& testDataFolder, bool windows);

} // namespace velmora::dialogs
