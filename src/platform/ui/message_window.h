#pragma once
// The modal windows behind ShowMessage and AskYesNo: the windowed layer over the platform's
// messages. Start-up installs them; the libraries below the windows only log.

#include "platform/messages.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace velmora {

// A plain modal window: the text, and OK (or Yes and No) below it.
class MessageWindow final : public QDialog {
    Q_OBJECT
public:
    enum class Buttons { Ok, YesNo };
    MessageWindow(const QString& text, const QString& title, Buttons buttons,
                  QWidget* parent = nullptr);

private:
    QPushButton* addButton(const QString& name, const QString& caption, int result);
    QLabel* mText;
};

class WindowMessagePresenter final : public MessagePresenter {
public:
    void showMessage(const QString& text, const QString& title) override;
    bool askYesNo(const QString& text, const QString& title) override;
};

// Makes the message windows the default presenter of ShowMessage and AskYesNo.
void installWindowMessages();

} // namespace velmora
