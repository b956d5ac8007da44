#pragma once
// The client's own message box, yes/no prompt and input dialogs. Every window shown through
// here is also written to standard error as one line (title, then text), so that an author who
// runs the client from a terminal sees what happened.
//
// Start-up installs the input dialog family (dialogs/) as the default presenter; without one a
// message is only its stderr line, AskYesNo answers No and an input dialog answers empty. Tests
// and the command-line tools install their own presenter to answer the windows.

#include <QString>

namespace velmora {

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Modal message with the text, the title and an OK button.
    virtual void showMessage(const QString& text, const QString& title) = 0;
    // Modal question with Yes and No; true for Yes.
    virtual bool askYesNo(const QString& text, const QString& title) = 0;
    // The input dialog of a kind ("" or "String", "Integer", "List", "Order", "Doc", "HotSpot",
    // "DragAndDrop"): the answer it leaves. A presenter without input dialogs answers empty.
    virtual QString showInputDialog(const QString& message, const QString& title,
                                    const QString& kind);
};

// Presenter used from now on; nullptr restores the default presenter. Returns the previous one
// (nullptr when it was the default presenter).
MessagePresenter* setMessagePresenter(MessagePresenter* presenter);

// The presenter used when none is set (nullptr: log only).
void setDefaultMessagePresenter(MessagePresenter* presenter);

void ShowMessage(const QString& text, const QString& title);
bool AskYesNo(const QString& text, const QString& title);
QString ShowInputDialog(const QString& message, const QString& title, const QString& kind);

// The one stderr line of a message: "title: text" with line breaks shown as " / ".
QString messageLogLine(const QString& text, const QString& title);

} // namespace velmora
