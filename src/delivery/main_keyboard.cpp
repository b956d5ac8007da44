// The keyboard in the main window: a student with a keyboard only takes the whole test without
// counting Tab presses. The letters A to I tick the choice (or pick the option) of that letter,
// the buttons have shortcuts named in their tooltips, and after a question is shown or a message
// closes the focus is on the first answer.
#include "delivery/frm_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace velmora::delivery {

namespace {

struct ButtonShortcut {
    const char* control; // design name
    const char* name;    // what the tooltip calls it
    QKeyCombination key;
};

const ButtonShortcut kButtonShortcuts[] = {
    {"cmdNext", "Next", Qt::ALT | Qt::Key_N},
    {"cmdBack", "Back", Qt::ALT | Qt::Key_B},
    {"cmdExit", "End", Qt::ALT | Qt::Key_E},
    {"cmdReview", "Review", Qt::ALT | Qt::Key_R},
    {"chkMarkQuestion", "Mark Question", Qt::ALT | Qt::Key_M},
    {"cmdShowAnswers", "Show Answers", Qt::ALT | Qt::Key_S},
    {"cmdExplanation", "Explanation", Qt::ALT | Qt::Key_X},
    {"cmdHelp", "Instructions", QKeyCombination(Qt::Key_F1)},
    {"cmdPrint", "Print Question", Qt::CTRL | Qt::Key_P},
};

bool isTextBox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           (qobject_cast<const QComboBox*>(w) && static_cast<const QComboBox*>(w)->isEditable());
}

bool usable(const QWidget* w) {
    return w && !w->isHidden() && w->isEnabled();
}

} // namespace

QString shortcutToolTip(const char* name, QKeyCombination key) {
    return QLatin1String(name) + QStringLiteral(" (") +
           QKeySequence(key).toString(QKeySequence::NativeText) + QLatin1Char(')');
}

void frmMain::installShortcuts() {
    for (const ButtonShortcut& s : kButtonShortcuts) {
        auto* button = findChild<QAbstractButton*>(QLatin1String(s.control));
        if (!button) continue;
        button->setToolTip(shortcutToolTip(s.name, s.key));
        auto* shortcut = new QShortcut(QKeySequence(s.key), this);
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (usable(button)) button->click();
        });
    }
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool plain = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    if (plain && key >= Qt::Key_A && key <= Qt::Key_I && !isTextBox(focusWidget())) {
        const auto index = static_cast<std::size_t>(key - Qt::Key_A);
        if (index < chkAnswer_.size() && usable(chkAnswer_[index])) {
            chkAnswer_[index]->click();
            return;
        }
        if (usable(opt_[index])) {
            opt_[index]->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void frmMain::focusFirstAnswer() {
    QList<QWidget*> candidates = answerControls();
    candidates << cmdNext_;
    for (QWidget* w : candidates)
        if (usable(w) && w->isVisibleTo(this)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

} // namespace velmora::delivery
