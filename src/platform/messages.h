#pragma once
// The client's own message box and yes/no prompt. Every window shown through here is also
// written to standard error as one line (title, then text), so that an author who runs the
// client from a terminal sees what happened.
//
// Start-up installs the message windows (platform/ui) as the default presenter; without one a
// message is only its stderr line and AskYesNo answers No. Tests and the command-line tools
// install their own presenter to answer the windows.

#include <QString>

namespace velmora {

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Modal message with the text, the title and an OK button.
    virtual void showMessage(const QString& text, const QString& title) = 0;
    // Modal question with Yes and No; true for Yes.
    virtual bool askYesNo(const QString& text, const QString& title) = 0;
};

// Presenter used from now on; nullptr restores the default presenter. Returns the previous one
// (nullptr when it was the default presenter).
MessagePresenter* setMessagePresenter(MessagePresenter* presenter);

// The presenter used when none is set (nullptr: log only).
void setDefaultMessagePresenter(MessagePresenter* presenter);

void ShowMessage(const QString& text, const QString& title);
bool AskYesNo(const QString& text, const QString& title);

// The one stderr line of a message: "title: text" with line breaks shown as " / ".
QString messageLogLine(const QString& text, const QString& title);

} // namespace velmora
