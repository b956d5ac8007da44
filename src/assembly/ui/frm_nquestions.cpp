/*
 * Modal dialog in which the student picks a question count. A label shows the choice's message
 * above a non-editable list of its entries (the first preselected) and an OK button. Hooks let a
 * script adjust the window when it is built, act on its first display and on OK, and handle
 * script-created buttons. answer_ is set only when OK is clicked and the okClicked hook agrees;
 * chooseQuestionCount runs the dialog and returns that answer.
 */
#include "assembly/ui/frm_nquestions.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora::assembly {

frmNQuestions::frmNQuestions(const QString& testTitle, const QuestionCountChoice& choice,
                             QuestionCountWindowHooks& hooks, QWidget* parent)
    : QDialog(parent), choice_(choice), hooks_(hooks), lblMessage_(new QLabel(this)),
      combo1_(new QComboBox(this)), cmdOK_(new QPushButton(QStringLiteral("&OK"), this)) {
    setObjectName(QStringLiteral("frmNQuestions"));
    setWindowTitle(testTitle);
    setModal(true);

    lblMessage_->setObjectName(QStringLiteral("lblMessage"));
    lblMessage_->setWordWrap(true);
    lblMessage_->setText(choice_.message());

    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(false);
    combo1_->addItems(choice_.entries());
    combo1_->setCurrentIndex(0);
    // The dialog filters the list's keys itself; see eventFilter.
    combo1_->installEventFilter(this);

    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &frmNQuestions::onOk);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage_);
    layout->addWidget(combo1_);
    layout->addWidget(cmdOK_, 0, Qt::AlignHCenter);
    setFixedWidth(320);

    // The hook runs after every widget exists, so it can find them by their object names.
    hooks_.prepareWindow(*this);
}

void frmNQuestions::raiseButtonClick(int index) {
    hooks_.buttonClicked(*this, index);
}

void frmNQuestions::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // showEvent fires every time the window is shown; centring and the load hook run on the first
    // showing only.
    if (loaded_) return;
    loaded_ = true;
    centreOnScreen();
    hooks_.windowLoaded(*this);
}

// Nothing can be typed into the list: printable keys are refused; arrows still move.
bool frmNQuestions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == combo1_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning true swallows the key. Keys that produce no text, such as arrows, fall through
        // and still move the selection.
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmNQuestions::onOk() {
    // When the hook refuses, the window stays open and answer_ keeps its previous value.
    if (!hooks_.okClicked(*this)) return;
    answer_ = choice_.resultFor(combo1_->currentText());
    accept();
}

void frmNQuestions::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // Centred on the primary screen: on a 1920-wide screen, the 320-wide window goes to x = 800
    // plus the screen's own x.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

std::optional<QString> chooseQuestionCount(const QString& testTitle,
                                           const QuestionCountChoice& choice,
                                           QuestionCountWindowHooks& hooks, QWidget* parent) {
    frmNQuestions window(testTitle, choice, hooks, parent);
    // The exec result is not used; a window closed without OK leaves answer() as nullopt.
    window.exec();
    return window.answer();
}

} // namespace velmora::assembly
