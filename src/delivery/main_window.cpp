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
#include <type_traits>

namespace velmora::delivery {

using dialogs::setControlIndex;

namespace {

// Takes only the low byte of each channel, so every value passed to QColor lies in 0..255.
QColor colourOf(const data::RgbColour& c) {
    return QColor(c.red & 0xFF, c.green & 0xFF, c.blue & 0xFF);
}

void setBackground(QWidget* widget, const QColor& colour) {
    // Without auto-fill the palette's Window colour would not be painted behind the widget.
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

// Returns the same pointer so creating and naming fit in one expression.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QWidget* createControl(const ControlDesign& c, QWidget* parent);

} // namespace

// The build steps are ordered: buildControls creates the widgets and sets the members, the canvas
// controls need canvas_ and picOptions_, and connecting, tab order and shortcuts need every
// control. The fixed size is set before applyGeometry places the controls from the design
// rectangles.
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
    installShortcuts();
    setFixedSize(twipsToPixels(kMainInnerWidth), twipsToPixels(kMainInnerHeight));
    applyGeometry();
}

frmMain::~frmMain() {
    // Pairs with registerWindow in openWindow.
    script::events().unregisterWindow(QStringLiteral("Main"), this);
}

namespace {

// A widget of the design's kind with its caption; the caller names and places it.
QWidget* createControl(const ControlDesign& c, QWidget* parent) {
    // Viewport and Browser, like any kind not listed, fall through to a plain QWidget.
    const QString caption = QLatin1String(c.caption);
    switch (c.kind) {
    case ControlKind::Button:
        return new QPushButton(caption, parent);
    case ControlKind::CheckBox:
        return new QCheckBox(caption, parent);
    case ControlKind::Label:
    case ControlKind::SizeGrip:
        return new QLabel(caption, parent);
    case ControlKind::Panel:
    case ControlKind::Shape:
    case ControlKind::FilledShape:
        return new QFrame(parent);
    case ControlKind::Canvas:
        return new QuestionCanvas(parent);
    case ControlKind::ScrollBar:
        return new QScrollBar(Qt::Vertical, parent);
    case ControlKind::TextBox:
        return new QLineEdit(parent);
    case ControlKind::MultiLineText:
        return new QPlainTextEdit(parent);
    case ControlKind::ComboList:
        return new QComboBox(parent);
    case ControlKind::Viewport:
    case ControlKind::Browser:
        break;
    }
    return new QWidget(parent);
}

} // namespace

// Every control of the design, in its container, with its design name and caption; the members
// point at them.
void frmMain::createDesignControls() {
    for (const ControlDesign& c : mainControls()) {
        // An empty parent name means the window itself. A named parent that has not been created
        // yet also falls back to the window, so containers must come before their children in the
        // table.
        QWidget* parent = *c.parent ? findChild<QWidget*>(QLatin1String(c.parent)) : this;
        QWidget* w = createControl(c, parent ? parent : this);
        w->setObjectName(QLatin1String(c.name));
        if (!c.visible) w->hide();
    }
    // The member's own pointer type chooses the findChild type. Q_ASSERT checks only in debug
    // builds, so a missing name leaves the member null in release builds.
    const auto find = [this](auto*& member, const char* name) {
        member = findChild<std::remove_reference_t<decltype(*member)>*>(QLatin1String(name));
        Q_ASSERT(member);
    };
    find(chkMarkQuestion_, "chkMarkQuestion");
    find(cmdReview_, "cmdReview");
    find(picTimeBack_, "picTimeBack");
    find(lblElapsed_, "lblElapsed");
    find(lblElapsedData_, "lblElapsedData");
    find(picScoreBack_, "picScoreBack");
    find(lblScore_, "lblScore");
    find(scoreBar_, "ScoreBar");
    find(scoreBarData_, "ScoreBarData");
    find(picMainBack_, "picMainBack");
    find(lblQCounter_, "lblQCounter");
    find(lblObjective_, "lblObjective");
    find(scrTextSize_, "scrTextSize");
    find(lblTextSize_, "lblTextSize");
    find(cmdHelp_, "cmdHelp");
    find(cmdPrint_, "cmdPrint");
    find(picQScroll_, "picQScroll");
    find(canvas_, "picQuestionArea");
    find(scroll1_, "Scroll1");
    find(lblQuestionPrompt_, "lblQuestionPrompt");
    find(cmdExplanation_, "cmdExplanation");
    find(cmdShowAnswers_, "cmdShowAnswers");
    find(cmdBack_, "cmdBack");
    find(cmdNext_, "cmdNext");
    find(cmdExit_, "cmdExit");
    find(lblSizeHandle_, "lblSizeHandle");
    find(cmdShowExhibit_, "cmdShowExhibit");
    find(txtAnswer_, "txtAnswer");
    find(txtMultiLine_, "txtMultiLine");
    find(cmbList_, "cmbList");
    find(picOptions_, "picOptions");
    find(wb1_, "wb1");
}

// What the design table does not say: fonts, ranges, colours and the behaviour of the controls.
void frmMain::buildControls() {
    createDesignControls();
    for (QWidget* w : {static_cast<QWidget*>(chkMarkQuestion_), static_cast<QWidget*>(lblElapsed_),
                       static_cast<QWidget*>(lblScore_), static_cast<QWidget*>(lblQCounter_),
                       static_cast<QWidget*>(lblQuestionPrompt_)})
        w->setFont(boldFont(font()));
    scoreBar_->setFrameShape(QFrame::Box);
    setBackground(scoreBarData_, QColor(0, 0, 128));
    setBackground(picMainBack_, Qt::white);
    // The arrow that points up enlarges: the bar runs from -16 (top) to -6.
    scrTextSize_->setRange(-16, -6);
    // Starts in the middle of the range.
    scrTextSize_->setValue(-10);
    scrTextSize_->setAccessibleName(QStringLiteral("Text Size"));
    cmdHelp_->setToolTip(QStringLiteral(" Instructions "));
    cmdPrint_->setToolTip(QStringLiteral(" Print Question "));
    scroll1_->setSingleStep(50);
    scroll1_->setAccessibleName(QStringLiteral("Scroll question"));
    cmdBack_->setEnabled(false);
    cmdNext_->setDefault(true);
    lblSizeHandle_->setFont(QFont(QStringLiteral("Marlett"), 10));
    lblSizeHandle_->setCursor(Qt::SizeFDiagCursor);
    // Five hidden buttons named Button1 to Button5, created outside the design table.
    for (int i = 0; i < 5; ++i) {
        scriptButtons_[i] = new QPushButton(this);
        scriptButtons_[i]->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        scriptButtons_[i]->hide();
    }
    // These labels feed eventFilter: the score and time labels drag the window and the size label
    // resizes it.
    for (QWidget* w :
         {static_cast<QWidget*>(lblScore_), static_cast<QWidget*>(lblElapsed_),
          static_cast<QWidget*>(lblElapsedData_), static_cast<QWidget*>(lblSizeHandle_)})
        w->installEventFilter(this);
}

// The canvas controls and the control arrays, placed at run time.
void frmMain::buildCanvasControls() {
    txtAnswer_->setAccessibleName(QStringLiteral("Answer"));
    txtMultiLine_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmbList_->setAccessibleName(QStringLiteral("Answer list"));
    // All answer boxes share the name chkAnswer and are told apart by their control index, which
    // starts at 1. The tooltip letter matches the key that keyPressEvent maps to the same box.
    for (int i = 0; i < kChoices; ++i) {
        auto* box = named(new QCheckBox(canvas_), "chkAnswer");
        setControlIndex(box, i + 1);
        box->setToolTip(QStringLiteral("(%1)").arg(QChar(u'A' + i)));
        box->hide();
        chkAnswer_[i] = box;
    }
    // Nine options, one for each letter A to I; unlike the boxes, their index starts at 0.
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
        // Only the text blanks are filtered, so eventFilter can recompose the answer on each key
        // release.
        textbox_[i]->installEventFilter(this);
    }
}

// The order here sets both the Tab order and the control focusFirstAnswer picks, so reordering
// changes both.
QList<QWidget*> frmMain::answerControls() const {
    QList<QWidget*> controls;
    for (QCheckBox* box : chkAnswer_)
        controls << box;
    controls << txtAnswer_ << cmbList_;
    for (QRadioButton* option : opt_)
        controls << option;
    for (int i = 0; i < 5; ++i)
        controls << textbox_[i] << dropdown_[i] << listbox_[i];
    return controls << txtMultiLine_;
}

void frmMain::setTabOrderOfControls() {
    QList<QWidget*> order = answerControls();
    order << cmdShowExhibit_ << scroll1_ << chkMarkQuestion_ << cmdReview_ << cmdExplanation_
          << cmdShowAnswers_ << cmdBack_ << cmdNext_ << cmdExit_ << scrTextSize_ << cmdHelp_
          << cmdPrint_;
    // Links each control to the next, so Tab walks the list from the answers through to Print.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Strong focus lets the two scroll bars receive focus from Tab as well as from clicks.
    for (QWidget* w : {static_cast<QWidget*>(scroll1_), static_cast<QWidget*>(scrTextSize_)})
        w->setFocusPolicy(Qt::StrongFocus);
}

// Controls inside picQuestionArea are skipped because they are placed at run time. The canvas
// takes only its left and width from the geometry; its y and height stay as they are, and before
// its first layout (height 0) it gets the design height.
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
    // The flag is reset before each event, so a script handler that clears it skips the built-in
    // layout for this resize only.
    script::scriptState().handlerDefault = true;
    script::events().fireWindowEvent(QStringLiteral("main"), script::WindowEventKind::Resize);
    if (!script::scriptState().handlerDefault) return;
    // This sequence matches the one in openWindow, except that the script event is fired first.
    geometry_.resize(pixelsToTwips(width()), pixelsToTwips(height()), !cmdPrint_->isHidden());
    if (picScoreBack_->isHidden()) geometry_.moveTimeToScorePlace();
    applyGeometry();
}

// The pointer is in the grip's own coordinates, which the drag functions offset by the grip's
// position. Each axis is checked separately, and an out-of-range axis keeps the current size.
void frmMain::dragGrip(QPoint pointer) {
    const TwipsRect grip = geometry_.at(QStringLiteral("lblSizeHandle"));
    const std::optional<int> w = gripDragWidth(pixelsToTwips(pointer.x()), grip.left, grip.width);
    const std::optional<int> h = gripDragHeight(pixelsToTwips(pointer.y()), grip.top, grip.height);
    const QSize size(w ? twipsToPixels(*w) : width(), h ? twipsToPixels(*h) : height());
    if (size != this->size()) setFixedSize(size);
}

void frmMain::redrawKeepingAnswerBox(bool fromGrip) {
    // ShowQuestion may change the typed-answer box's visibility, so it is recorded first and
    // restored after the redraw.
    const bool answerVisible = !txtAnswer_->isHidden();
    bool scriptControlShowing = !txtMultiLine_->isHidden() || !wb1_->isHidden();
    for (int i = 0; i < 5; ++i)
        scriptControlShowing = scriptControlShowing || !textbox_[i]->isHidden() ||
                               !dropdown_[i]->isHidden() || !listbox_[i]->isHidden();
    ShowQuestion();
    txtAnswer_->setVisible(answerVisible);
    runOnView();
    // After a grip drag with a blank, list, multi-line box or browser showing, the view script
    // runs a second time.
    if (fromGrip && scriptControlShowing) runOnView();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                       type == QEvent::MouseButtonRelease;
    // With the left button held, a move on the size label resizes the window; releasing the button
    // redraws the question for the new size.
    if (mouse && watched == lblSizeHandle_) {
        const auto* m = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseMove && (m->buttons() & Qt::LeftButton))
            dragGrip(m->position().toPoint());
        else if (type == QEvent::MouseButtonRelease && m->button() == Qt::LeftButton)
            redrawKeepingAnswerBox(true);
    } else if (mouse &&
               (watched == lblScore_ || watched == lblElapsed_ || watched == lblElapsedData_)) {
        const auto* m = static_cast<QMouseEvent*>(event);
        // The press stores the pointer's offset from the frame's top-left, so later moves keep the
        // same point under the pointer while the window moves.
        if (type == QEvent::MouseButtonPress && m->button() == Qt::LeftButton)
            dragOffset_ = m->globalPosition().toPoint() - frameGeometry().topLeft();
        else if (type == QEvent::MouseMove && (m->buttons() & Qt::LeftButton))
            move(m->globalPosition().toPoint() - dragOffset_);
    } else if (type == QEvent::KeyRelease) {
        // A key release in any blank rebuilds the answer from all the blanks.
        for (QLineEdit* box : textbox_)
            if (watched == box) composeFromTextBoxes();
    }
    // The base result is returned, so the watched widgets still receive every event.
    return QDialog::eventFilter(watched, event);
}

void frmMain::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Only reacts when the window becomes active with questions loaded.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || nav_.count() == 0) return;
    // A negative x means the control was left off the window's left edge, so the question is shown
    // again.
    const bool exhibitOff = !cmdShowExhibit_->isHidden() && cmdShowExhibit_->x() < 0;
    const bool optionsOff = !picOptions_->isHidden() && picOptions_->x() < 0;
    if (exhibitOff || optionsOff) {
        update();
        ShowQuestion();
        runOnView();
    }
}

void frmMain::closeEvent(QCloseEvent* event) {
    // When ending_ is not set, a close from the title bar is refused and goes through doEnd
    // instead.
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
    // Only the exact text "0" hides the timer panel.
    if (def.text(F::SecondsPerQuestion) == QLatin1String("0")) picTimeBack_->hide();
    if (switchOff(F::AllowRealTimeScoreBar)) picScoreBack_->hide();
    // Help is shown only when the definition has instructions.
    cmdHelp_->setVisible(!def.instructions().isEmpty());
    cmdPrint_->setVisible(switchOn(F::AllowPrinting));
}

OpenOutcome frmMain::openWindow() {
    // Application mode returns before registering with the script events or checking the test.
    if (data_.definition().compileType().compare(QLatin1String("application"),
                                                 Qt::CaseInsensitive) == 0)
        return OpenOutcome::ApplicationMode;
    script::events().registerWindow(QStringLiteral("Main"), this);
    const int count = data_.questionCount();
    const auto busy = [](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    // Any result other than Ready ends the opening with NoQuestions.
    if (assembly::checkGeneratedTestSize(data_, count, busy) != assembly::PreparationResult::Ready)
        return OpenOutcome::NoQuestions;
    nav_ = Navigation(count);
    data_.questionStates().reset(count);
    applyDefinitionLook();
    geometry_.resize(pixelsToTwips(width()), pixelsToTwips(height()), !cmdPrint_->isHidden());
    if (picScoreBack_->isHidden()) geometry_.moveTimeToScorePlace();
    applyGeometry();
    // Centres the frame in the primary screen's available area; with no screen the window keeps
    // its position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        move(s.left() + s.width() / 2 - frameGeometry().width() / 2,
             s.top() + s.height() / 2 - frameGeometry().height() / 2);
    }
    script::events().applyAppearance(QStringLiteral("test"), this);
    if (hooks_.computePointValues) hooks_.computePointValues();
    nav_.setPosition(1);
    // Back is disabled before the first record is read and again after it is shown.
    cmdBack_->setEnabled(false);
    data_.readCurrentRecord(recordOf(1));
    ShowQuestion();
    cmdBack_->setEnabled(false); // the display enables it; there is nothing before question 1
    // The caption depends on whether question 1 is also the last question.
    cmdNext_->setText(QLatin1String(nextCaption(nav_.isLast(), false)));
    return OpenOutcome::Shown;
}

OpenOutcome showMainWindow(data::TestData& data, const DeliveryHooks& hooks, QWidget* parent) {
    // The window lives on the stack until exec returns. The queued call runs from exec's event
    // loop, so the view script and the Load event come after the window is shown.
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
