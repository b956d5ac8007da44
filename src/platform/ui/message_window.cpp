/*
 * Builds the modal OK or Yes/No message window and the presenter that shows it. The presenter
 * shows nothing when only a core application exists, and installWindowMessages makes it the
 * default presenter. A presenter installed with setMessagePresenter still takes precedence over
 * it.
 */
#include "platform/ui/message_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

MessageWindow::MessageWindow(const QString& text, const QString& title, Buttons buttons,
                             QWidget* parent)
    : QDialog(parent), mText(new QLabel(text, this)) {
    // Fixed object names let the window and its widgets be found by name, for example with
    // findChild.
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(title);
    setModal(true);
    mText->setObjectName(QStringLiteral("lblMessage"));
    // Plain text format keeps markup in a message from being rendered as rich text.
    mText->setTextFormat(Qt::PlainText);
    mText->setWordWrap(true);
    mText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mText->setAccessibleName(title);

    auto* row = new QHBoxLayout;
    // Stretches on both sides of the buttons centre them in the row.
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mText);
    layout->addLayout(row);
    if (buttons == Buttons::Ok) {
        row->addWidget(addButton(QStringLiteral("cmdOK"), tr("OK"), QDialog::Accepted));
    } else {
        row->addWidget(addButton(QStringLiteral("cmdYes"), tr("&Yes"), QDialog::Accepted));
        row->addWidget(addButton(QStringLiteral("cmdNo"), tr("&No"), QDialog::Rejected));
    }
    row->addStretch();
}

QPushButton* MessageWindow::addButton(const QString& name, const QString& caption, int result) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // done ends exec with this button's result, so Yes or OK returns Accepted and No returns
    // Rejected.
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    // The accepting button is the default, so Enter chooses OK or Yes.
    if (result == QDialog::Accepted) button->setDefault(true);
    return button;
}

namespace {

bool haveWindows() {
    // The cast fails for a plain QCoreApplication, which has no window system.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

void WindowMessagePresenter::showMessage(const QString& text, const QString& title) {
    if (!haveWindows()) return; // no window system: the stderr line is all there is
    // Parented to the active window so the message stacks above it.
    MessageWindow window(text, title, MessageWindow::Buttons::Ok, QApplication::activeWindow());
    window.exec();
}

bool WindowMessagePresenter::askYesNo(const QString& text, const QString& title) {
    if (!haveWindows()) return false;
    MessageWindow window(text, title, MessageWindow::Buttons::YesNo, QApplication::activeWindow());
    // Closing the window or pressing Escape rejects it, which counts as No.
    return window.exec() == QDialog::Accepted;
}

void installWindowMessages() {
    // Static, so the pointer handed to setDefaultMessagePresenter stays valid until the program
    // exits.
    static WindowMessagePresenter windows;
    setDefaultMessagePresenter(&windows);
}

} // namespace velmora
