#pragma once
// The modal windows behind ShowMessage and AskYesNo when no other presenter is installed.

#include "messages.h"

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

} // namespace velmora
