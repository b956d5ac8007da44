// The main window's controls, layout, resizing, dragging and opening.
#include "assembly/test_size_check.h"
#include "data/question_file.h"
#include "delivery/frm_main.h"
#include "delivery/main_design.h"
#include "delivery/question_canvas.h"
#include "dialogs/window_text.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "script/events.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

namespace velmora::delivery {

using dialogs::setControlIndex;

namespace {

QColor colourOf(const data::RgbColour& c) {
    return QColor(c.red & 0xFF, c.green & 0xFF, c.blue & 0xFF);
}

void setBackground(QWidget* widget, const QColor& colour) {
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

QFont boldFont(QFont font) {
    font.setBold(true);
    return font;
}

template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

frmMain::frmMain(data::TestData& data, DeliveryHooks hooks, QWidget* parent)
    : QDialog(parent), data_(data), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("frmMain"));
    setModal(true);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    buildControls();
    buildCanvasControls();
    connectControls();
    setTabOrderOfControls();
    setFixedSize(twipsToPixels(kMainInnerWidth), twipsToPixels(kMainInnerHeight));
    applyGeometry();
}

frmMain::~frmMain() {
    script::events().unregisterWindow(QStringLiteral("Main"), this);
}

void frmMain::buildControls() {
    chkMarkQuestion_ =
        named(new QCheckBox(QStringLiteral("Mark Question"), this), "chkMarkQuestion");
    chkMarkQuestion_->setFont(boldFont(font()));
    cmdReview_ = named(new QPushButton(QStringLiteral("Review"), this), "cmdReview");
    picTimeBack_ = named(new QFrame(this), "picTimeBack");
    lblElapsed_ = named(new QLabel(QStringLiteral("Elapsed Time"), picTimeBack_), "lblElapsed");
    lblElapsed_->setFont(boldFont(font()));
    lblElapsedData_ = named(new QLabel(QStringLiteral("00:00:00"), picTimeBack_), "lblElapsedData");
    picScoreBack_ = named(new QFrame(this), "picScoreBack");
    lblScore_ = named(new QLabel(QStringLiteral("Score"), picScoreBack_), "lblScore");
    lblScore_->setFont(boldFont(font()));
    scoreBar_ = named(new QFrame(picScoreBack_), "ScoreBar");
    scoreBar_->setFrameShape(QFrame::Box);
    scoreBarData_ = named(new QFrame(picScoreBack_), "ScoreBarData");
    setBackground(scoreBarData_, QColor(0, 0, 128));
    picMainBack_ = named(new QFrame(this), "picMainBack");
    setBackground(picMainBack_, Qt::white);
    lblQCounter_ = named(new QLabel(QStringLiteral(". of ."), picMainBack_), "lblQCounter");
    lblQCounter_->setFont(boldFont(font()));
    lblObjective_ = named(new QLabel(picMainBack_), "lblObjective");
    scrTextSize_ = named(new QScrollBar(Qt::Vertical, picMainBack_), "scrTextSize");
    // The arrow that points up enlarges: the bar runs from -16 (top) to -6.
    scrTextSize_->setRange(-16, -6);
    scrTextSize_->setValue(-10);
    scrTextSize_->setAccessibleName(QStringLiteral("Text Size"));
    lblTextSize_ = named(new QLabel(QStringLiteral(" Text Size"), picMainBack_), "lblTextSize");
    cmdHelp_ = named(new QPushButton(QStringLiteral("Help"), picMainBack_), "cmdHelp");
    cmdHelp_->setToolTip(QStringLiteral(" Instructions "));
    cmdPrint_ = named(new QPushButton(QStringLiteral("Print"), picMainBack_), "cmdPrint");
    cmdPrint_->setToolTip(QStringLiteral(" Print Question "));
    picQScroll_ = named(new QWidget(picMainBack_), "picQScroll");
    canvas_ = named(new QuestionCanvas(picQScroll_), "picQuestionArea");
    scroll1_ = named(new QScrollBar(Qt::Vertical, picQScroll_), "Scroll1");
    scroll1_->setSingleStep(50);
    scroll1_->setAccessibleName(QStringLiteral("Scroll question"));
    lblQuestionPrompt_ = named(new QLabel(picMainBack_), "lblQuestionPrompt");
    lblQuestionPrompt_->setFont(boldFont(font()));
    cmdExplanation_ = named(new QPushButton(QStringLiteral("Explanation"), this), "cmdExplanation");
    cmdShowAnswers_ =
        named(new QPushButton(QStringLiteral("Show Answers"), this), "cmdShowAnswers");
    cmdBack_ = named(new QPushButton(QStringLiteral("< Back"), this), "cmdBack");
    cmdBack_->setEnabled(false);
    cmdNext_ = named(new QPushButton(QStringLiteral("Next >"), this), "cmdNext");
    cmdNext_->setDefault(true);
    cmdExit_ = named(new QPushButton(QStringLiteral("End"), this), "cmdExit");
    lblSizeHandle_ = named(new QLabel(QStringLiteral("o"), this), "lblSizeHandle");
    lblSizeHandle_->setFont(QFont(QStringLiteral("Marlett"), 10));
    lblSizeHandle_->setCursor(Qt::SizeFDiagCursor);
    for (int i = 0; i < 5; ++i) {
        scriptButtons_[i] = new QPushButton(this);
        scriptButtons_[i]->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        scriptButtons_[i]->hide();
    }
    for (const ControlDesign& c : mainControls()) {
        QWidget* w = findChild<QWidget*>(QLatin1String(c.name));
        if (w && !c.visible) w->hide();
    }
    for (QWidget* w :
         {static_cast<QWidget*>(lblScore_), static_cast<QWidget*>(lblElapsed_),
          static_cast<QWidget*>(lblElapsedData_), static_cast<QWidget*>(lblSizeHandle_)})
        w->installEventFilter(this);
}

void frmMain::buildCanvasControls() {
    cmdShowExhibit_ =
        named(new QPushButton(QStringLiteral("Show Exhibit"), canvas_), "cmdShowExhibit");
    txtAnswer_ = named(new QLineEdit(canvas_), "txtAnswer");
    txtAnswer_->setAccessibleName(QStringLiteral("Answer"));
    txtMultiLine_ = named(new QPlainTextEdit(canvas_), "txtMultiLine");
    txtMultiLine_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmbList_ = named(new QComboBox(canvas_), "cmbList");
    cmbList_->setAccessibleName(QStringLiteral("Answer list"));
    picOptions_ = named(new QFrame(canvas_), "picOptions");
    wb1_ = named(new QWidget(canvas_), "wb1");
    for (int i = 0; i < kChoices; ++i) {
        auto* box = named(new QCheckBox(canvas_), "chkAnswer");
        setControlIndex(box, i + 1);
        box->setToolTip(QStringLiteral("(%1)").arg(QChar(u'A' + i)));
        box->hide();
        chkAnswer_[i] = box;
    }
    for (int i = 0; i < 9; ++i) {
        auto* option = named(new QRadioButton(picOptions_), "opt");
        setControlIndex(option, i);
        option->setToolTip(QStringLiteral("(%1)").arg(QChar(u'A' + i)));
        option->setFont(QFont(QStringLiteral("Tahoma"), 18));
        opt_[i] = option;
    }
    for (int i = 0; i < 5; ++i) {
        dropdown_[i] = named(new QComboBox(canvas_), "dropdown");
        dropdown_[i]->setAccessibleName(QStringLiteral("Blank %1").arg(i + 1));
        textbox_[i] = named(new QLineEdit(canvas_), "textbox");
        textbox_[i]->setAccessibleName(QStringLiteral("Blank %1").arg(i + 1));
        listbox_[i] = named(new QListWidget(canvas_), "listbox");
        listbox_[i]->setSortingEnabled(true);
        for (QWidget* w : {static_cast<QWidget*>(dropdown_[i]), static_cast<QWidget*>(textbox_[i]),
                           static_cast<QWidget*>(listbox_[i])}) {
            setControlIndex(w, i);
            w->hide();
        }
        textbox_[i]->installEventFilter(this);
    }
}

void frmMain::setTabOrderOfControls() {
    QList<QWidget*> order;
    for (QCheckBox* box : chkAnswer_)
        order << box;
    order << txtAnswer_ << cmbList_;
    for (QRadioButton* option : opt_)
        order << option;
    for (int i = 0; i < 5; ++i)
        order << textbox_[i] << dropdown_[i] << listbox_[i];
    order << txtMultiLine_ << cmdShowExhibit_ << scroll1_ << chkMarkQuestion_ << cmdReview_
          << cmdExplanation_ << cmdShowAnswers_ << cmdBack_ << cmdNext_ << cmdExit_ << scrTextSize_
          << cmdHelp_ << cmdPrint_;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    for (QWidget* w : {static_cast<QWidget*>(scroll1_), static_cast<QWidget*>(scrTextSize_)})
        w->setFocusPolicy(Qt::StrongFocus);
}

void frmMain::applyGeometry() {
    for (const ControlDesign& c : mainControls()) {
        if (QLatin1String(c.parent) == QLatin1String("picQuestionArea")) continue;
        QWidget* w = findChild<QWidget*>(QLatin1String(c.name));
        if (!w) continue;
        const TwipsRect r = geometry_.at(QLatin1String(c.name));
        if (w == canvas_) {
            canvas_->setGeometry(twipsToPixels(r.left), canvas_->y(), twipsToPixels(r.width),
                                 canvas_->height() > 0 ? canvas_->height()
                                                       : twipsToPixels(kCanvasDesignHeight));
            continue;
        }
        w->setGeometry(twipsRect(r.left, r.top, r.width, r.height));
    }
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    script::scriptState().handlerDefault = true;
    script::events().fireWindowEvent(QStringLiteral("main"), script::WindowEventKind::Resize);
    if (!script::scriptState().handlerDefault) return;
    geometry_.resize(pixelsToTwips(width()), pixelsToTwips(height()), !cmdPrint_->isHidden());
    if (picScoreBack_->isHidden()) geometry_.moveTimeToScorePlace();
    applyGeometry();
}

void frmMain::dragGrip(QPoint pointer) {
    const TwipsRect grip = geometry_.at(QStringLiteral("lblSizeHandle"));
    const std::optional<int> w = gripDragWidth(pixelsToTwips(pointer.x()), grip.left, grip.width);
    const std::optional<int> h = gripDragHeight(pixelsToTwips(pointer.y()), grip.top, grip.height);
    const QSize size(w ? twipsToPixels(*w) : width(), h ? twipsToPixels(*h) : height());
    if (size != this->size()) setFixedSize(size);
}

void frmMain::redrawKeepingAnswerBox(bool fromGrip) {
    const bool answerVisible = !txtAnswer_->isHidden();
    bool scriptControlShowing = !txtMultiLine_->isHidden() || !wb1_->isHidden();
    for (int i = 0; i < 5; ++i)
        scriptControlShowing = scriptControlShowing || !textbox_[i]->isHidden() ||
                               !dropdown_[i]->isHidden() || !listbox_[i]->isHidden();
    ShowQuestion();
    txtAnswer_->setVisible(answerVisible);
    runOnView();
    if (fromGrip && scriptControlShowing) runOnView();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                       type == QEvent::MouseButtonRelease;
    if (mouse && watched == lblSizeHandle_) {
        const auto* m = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseMove && (m->buttons() & Qt::LeftButton))
            dragGrip(m->position().toPoint());
        else if (type == QEvent::MouseButtonRelease && m->button() == Qt::LeftButton)
            redrawKeepingAnswerBox(true);
    } else if (mouse &&
               (watched == lblScore_ || watched == lblElapsed_ || watched == lblElapsedData_)) {
        const auto* m = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonPress && m->button() == Qt::LeftButton)
            dragOffset_ = m->globalPosition().toPoint() - frameGeometry().topLeft();
        else if (type == QEvent::MouseMove && (m->buttons() & Qt::LeftButton))
            move(m->globalPosition().toPoint() - dragOffset_);
    } else if (type == QEvent::KeyRelease) {
        for (QLineEdit* box : textbox_)
            if (watched == box) composeFromTextBoxes();
    }
    return QDialog::eventFilter(watched, event);
}

void frmMain::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || nav_.count() == 0) return;
    const bool exhibitOff = !cmdShowExhibit_->isHidden() && cmdShowExhibit_->x() < 0;
    const bool optionsOff = !picOptions_->isHidden() && picOptions_->x() < 0;
    if (exhibitOff || optionsOff) {
        update();
        ShowQuestion();
        runOnView();
    }
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    event->ignore();
    doEnd();
}

void frmMain::applyDefinitionLook() {
    const data::TestDefinitionRecord& def = data_.definition();
    setWindowTitle(def.title());
    QApplication::setApplicationDisplayName(def.title());
    QColor back = colourOf(def.backgroundColour());
    QColor text = colourOf(def.textColour());
    if (back == text) { // an unset definition would draw black on black
        back = Qt::white;
        text = Qt::black;
    }
    setBackground(picMainBack_, back);
    setBackground(picQScroll_, back);
    canvas_->setBackground(back);
    setTextColour(lblQuestionPrompt_, text);
    setTextColour(lblObjective_, text);
    const QColor boxText = chkMarkQuestion_->palette().color(QPalette::WindowText);
    setTextColour(lblTextSize_, boxText);
    setTextColour(lblQCounter_, boxText);
    scrTextSize_->setValue(-10);
    txtAnswer_->setFont(QFont(def.fontName()));

    using F = data::DefinitionField;
    if (switchOff(F::AllowBackButton)) cmdBack_->hide();
    if (switchOff(F::AllowShowAnswersButton)) cmdShowAnswers_->hide();
    if (switchOff(F::AllowMarkQuestion)) {
        chkMarkQuestion_->hide();
        cmdReview_->hide();
    }
    if (switchOff(F::AllowExit)) cmdExit_->hide();
    if (def.text(F::SecondsPerQuestion) == QLatin1String("0")) picTimeBack_->hide();
    if (switchOff(F::AllowRealTimeScoreBar)) picScoreBack_->hide();
    cmdHelp_->setVisible(!def.instructions().isEmpty());
    cmdPrint_->setVisible(switchOn(F::AllowPrinting));
}

bool frmMain::rulesAskForMissedOnly() const {
    const QString rules = data_.session().rulesScript().isEmpty() ? data_.definition().customRules()
                                                                  : data_.session().rulesScript();
    return rules.contains(QLatin1String("<MISSED ONLY>"));
}

void frmMain::offerMissedOnlyReset() {
    if (!AskYesNo(QStringLiteral("There are less than 2 questions left that you "
                                 "have not answered correctly.\r\n\r\nWould you "
                                 "like to reset all questions?"),
                  QStringLiteral("Not Enough Questions")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool reset = assembly::resetAnsweredCorrectlyMarks(data_.folder());
    QApplication::restoreOverrideCursor();
    if (!reset) {
        ShowMessage(QStringLiteral("The questions could not be reset: the pool copy OrigQ.dat "
                                   "cannot be opened."),
                    QStringLiteral("Reset Failed"));
        return;
    }
    ShowMessage(QStringLiteral("All Questions have been reset.\r\n\r\nThe test will need to be "
                               "restarted in order for the changes to be applied."),
                QStringLiteral("Success"));
}

OpenOutcome frmMain::openWindow() {
    if (data_.definition().compileType().compare(QLatin1String("application"),
                                                 Qt::CaseInsensitive) == 0)
        return OpenOutcome::ApplicationMode;
    script::events().registerWindow(QStringLiteral("Main"), this);
    const int count = data_.questionCount();
    if (count == 0) {
        if (rulesAskForMissedOnly()) {
            offerMissedOnlyReset();
            return OpenOutcome::NoQuestions;
        }
        ShowMessage(QStringLiteral("Generated Test has less than 2 questions, "
                                   "and will therefore now be ended (valid tests "
                                   "must have 2 or more questions)."),
                    QStringLiteral("Invalid Test"));
        return OpenOutcome::NoQuestions;
    }
    nav_ = Navigation(count);
    data_.questionStates().reset(count);
    applyDefinitionLook();
    geometry_.resize(pixelsToTwips(width()), pixelsToTwips(height()), !cmdPrint_->isHidden());
    if (picScoreBack_->isHidden()) geometry_.moveTimeToScorePlace();
    applyGeometry();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        move(s.left() + s.width() / 2 - frameGeometry().width() / 2,
             s.top() + s.height() / 2 - frameGeometry().height() / 2);
    }
    script::events().applyAppearance(QStringLiteral("test"), this);
    if (hooks_.computePointValues) hooks_.computePointValues();
    nav_.setPosition(1);
    cmdBack_->setEnabled(false);
    data_.readCurrentRecord(recordOf(1));
    ShowQuestion();
    cmdBack_->setEnabled(false); // the display enables it; there is nothing before question 1
    cmdNext_->setText(QLatin1String(nextCaption(nav_.isLast(), false)));
    return OpenOutcome::Shown;
}

OpenOutcome showMainWindow(data::TestData& data, const DeliveryHooks& hooks, QWidget* parent) {
    frmMain window(data, hooks, parent);
    const OpenOutcome outcome = window.openWindow();
    if (outcome != OpenOutcome::Shown) return outcome;
    QMetaObject::invokeMethod(
        &window,
        [&window] {
            window.runOnView();
            script::events().fireWindowEvent(QStringLiteral("main"), script::WindowEventKind::Load);
        },
        Qt::QueuedConnection);
    window.exec();
    return outcome;
}

} // namespace velmora::delivery
