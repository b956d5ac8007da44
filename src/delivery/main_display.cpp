// ShowQuestion: the canvas drawn from scratch for the question on screen.
#include "data/text_reference.h"
#include "delivery/frm_main.h"
#include "delivery/main_design.h"
#include "delivery/question_canvas.h"
#include "delivery/text_flow.h"
#include "platform/paths.h"
#include "platform/twips.h"
#include "render/equation.h"
#include "script/event_names.h"
#include "script/events.h"
#include "script/interface_settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace velmora::delivery {

namespace {

// The hourglass while the question is drawn.
struct WaitCursor {
    // Restored on destruction, so every return from ShowQuestion puts the normal cursor back.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Removes at most one trailing line break, with "\r\n" counting as one: "a\r\n" gives "a", "a\n\n"
// gives "a\n", and text without one is returned as is.
QString withoutTrailingLineBreak(QString text) {
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

constexpr int kMaxDisplayRuns = 2; // bound of the repetition while the options sit at the top

} // namespace

// Layout works in twips while the widgets report pixels.
int frmMain::canvasWidth() const {
    return pixelsToTwips(canvas_->width());
}

int frmMain::viewportHeight() const {
    return pixelsToTwips(picQScroll_->height());
}

QString frmMain::resolve(const QString& text) const {
    return data::resolveTextReference(text, data_.folder(), data_.activeTextParse());
}

// The key is the resolved text of choice(0); doShowAnswers shows its first line.
QString frmMain::answerKey() const {
    return resolve(data_.currentRecord().choice(0));
}

// The test text colour of the definition (the prompt line carries it).
QColor frmMain::definitionColor() const {
    return lblQuestionPrompt_->palette().color(QPalette::WindowText);
}

QColor frmMain::questionColor() const {
    const script::InterfaceSettings& ui = script::interfaceSettings();
    if (ui.Question_Color_Was_Set) return colorFromRgbValue(ui.Question_Color);
    return definitionColor();
}

// Question and answer settings each start from the definition's look, never from each other.
QColor frmMain::answerColor() const {
    const script::InterfaceSettings& ui = script::interfaceSettings();
    if (ui.Answer_Color_Was_Set) return colorFromRgbValue(ui.Answer_Color);
    return definitionColor();
}

// An empty font name falls back to Arial. The size comes from the text-size bar, and any nonzero
// BoldSwitch number makes the font bold.
QFont frmMain::definitionFont() const {
    const data::TestDefinitionRecord& def = data_.definition();
    QFont font(def.fontName().isEmpty() ? QStringLiteral("Arial") : def.fontName());
    font.setPointSize(textSize());
    font.setBold(def.number(data::DefinitionField::BoldSwitch) != 0);
    return font;
}

// Script settings only override. An empty family keeps the definition's, a point size of 0 or less
// keeps the bar's size, and Question_Bold can add bold but never remove it.
QFont frmMain::questionFont() const {
    const script::InterfaceSettings& ui = script::interfaceSettings();
    QFont font = definitionFont();
    if (!ui.Question_Font.isEmpty()) font.setFamily(ui.Question_Font);
    if (ui.Question_PointSize > 0) font.setPointSize(ui.Question_PointSize);
    if (ui.Question_Bold) font.setBold(true);
    return font;
}

// Uses the same layering as questionFont, with the Answer_ settings.
QFont frmMain::answerFont() const {
    const script::InterfaceSettings& ui = script::interfaceSettings();
    QFont font = definitionFont();
    if (!ui.Answer_Font.isEmpty()) font.setFamily(ui.Answer_Font);
    if (ui.Answer_PointSize > 0) font.setPointSize(ui.Answer_PointSize);
    if (ui.Answer_Bold) font.setBold(true);
    return font;
}

// Wraps text to the width between left and the right margin, measuring lines in twips, and draws
// one line per font height. It returns the y below the last line, so three lines of 270 twips from
// y 500 return 1310.
int frmMain::drawFlowed(const QString& text, int left, int rightMargin, const QFont& font,
                        const QColor& color, int y) {
    const QFontMetrics metrics(font);
    const auto measure = [&metrics](QStringView line) {
        return pixelsToTwips(metrics.horizontalAdvance(line.toString()));
    };
    const int lineHeight = pixelsToTwips(metrics.height());
    for (const QString& line : flowText(text, canvasWidth() - left - rightMargin, measure)) {
        canvas_->addText(left, y, line, font, color);
        y += lineHeight;
    }
    return y;
}

// Returns every answer control to hidden and empty before a layout. The canvas is made 50000 twips
// tall so placement is not cut short, and applyScroll later sets the real height.
void frmMain::resetAnswerControls() {
    cmbList_->clear();
    cmbList_->hide();
    for (int i = 0; i < 5; ++i) {
        dropdown_[i]->clear();
        dropdown_[i]->hide();
        listbox_[i]->clear();
        listbox_[i]->hide();
        textbox_[i]->hide();
    }
    wb1_->hide();
    txtMultiLine_->hide();
    txtAnswer_->hide();
    if (!cmdNext_->isHidden()) cmdNext_->setEnabled(true);
    if (!cmdBack_->isHidden()) cmdBack_->setEnabled(true);
    canvas_->resize(canvas_->width(), twipsToPixels(50000));
    picOptions_->hide();
    for (QRadioButton* option : opt_) {
        // An auto-exclusive radio button cannot be unchecked by setChecked(false), so exclusivity
        // is lifted around that call.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
        option->setText(QString());
        option->hide();
    }
}

// state.display is cleared, then OnShowQuestion, OnDisplay and the OnShowQuestion section fill it.
// The list, the option captions and the later drawing steps read what they left. A list width of 0
// or less falls back to 200 pixels.
void frmMain::runDisplayEvents() {
    script::ScriptState& state = script::scriptState();
    state.display = {};
    script::events().fireEvent(QString(script::event::OnShowQuestion));
    script::events().fireQuestionEvent(QString(script::event::OnDisplay),
                                       data_.currentRecord().id());
    script::events().runSection(QString(script::event::OnShowQuestion));
    const script::DisplayExtras& extras = state.display;
    if (!extras.listItems.isEmpty()) {
        cmbList_->addItems(extras.listItems);
        cmbList_->setFixedWidth(extras.listWidthPixels > 0 ? extras.listWidthPixels : 200);
    }
    // The captions come in their order: a shuffled "showoption" list was arranged and closed up
    // where it was read.
    for (int i = 0; i < extras.optionCaptions.size() && i < 9; ++i) {
        opt_[i]->setText(extras.optionCaptions[i]);
        opt_[i]->setAccessibleName(QStringLiteral("(%1) ").arg(QChar(u'A' + i)) +
                                   extras.optionCaptions[i]);
        opt_[i]->show();
    }
    // drawAnswerArea places the options only when this panel is visible.
    if (!extras.optionCaptions.isEmpty()) picOptions_->show();
}

// Draws the prefix and question text below the top margin, then a blank line and the exhibit
// button when there is one, and returns the next free y.
int frmMain::drawQuestionText(int y) {
    const script::InterfaceSettings& ui = script::interfaceSettings();
    const data::TestDefinitionRecord& def = data_.definition();
    const data::QuestionRecord& record = data_.currentRecord();
    const QFont font = questionFont();
    // The typed box uses the definition's font name at the bar's size, ignoring the script's
    // question font.
    txtAnswer_->setFont(QFont(def.fontName(), textSize()));
    const QString prefix = questionPrefix(resolve(ui.Question_Prefix), nav_.position());
    const QString text = prefix + resolve(record.questionText());
    // A margin setting of 0 means the default: 100 twips on the left and 400 on the right.
    const int left = ui.Question_LeftMargin ? ui.Question_LeftMargin : 100;
    const int right = ui.Question_RightMargin ? ui.Question_RightMargin : 400;
    cmdShowExhibit_->move(twipsToPixels(left), cmdShowExhibit_->y());
    y += ui.Question_TopMargin;
    if (render::isEquation(text)) {
        const QString markup = withoutTrailingLineBreak(render::withoutEquationMarker(text));
        y = canvas_->addEquation(left, y, markup, font, questionColor());
    } else {
        y = drawFlowed(withoutTrailingLineBreak(text), left, right, font, questionColor(), y);
    }
    y += pixelsToTwips(QFontMetrics(font).height()); // a blank line

    const script::DisplayExtras& extras = script::scriptState().display;
    // The script's showButton flag shows the button, with the script's caption, even for a
    // question without an exhibit.
    if (record.hasExhibit() || extras.showButton) {
        cmdShowExhibit_->setText(extras.showButton ? extras.buttonCaption
                                                   : QStringLiteral("Show Exhibit"));
        cmdShowExhibit_->move(twipsToPixels(left), twipsToPixels(y));
        cmdShowExhibit_->show();
        // The button advances y by one and a half of its heights, so a 345-twip button adds 517.
        y += pixelsToTwips(cmdShowExhibit_->height()) * 3 / 2;
    }
    return y;
}

// Stacks the visible options inside picOptions_ at their own hint heights, then sizes the panel
// around them. Three options of 300 twips give a panel 960 tall at y+30 and a return of y+1050,
// leaving 60 twips below.
int frmMain::placeOptions(int y) {
    const script::InterfaceSettings& ui = script::interfaceSettings();
    const int left = ui.Answer_LeftMargin ? ui.Answer_LeftMargin : 100;
    const int width = canvasWidth() - 1000;
    QFont font = answerFont();
    font.setPointSize(ui.Answer_PointSize > 0 ? ui.Answer_PointSize : textSize());
    int top = 0;
    for (QRadioButton* option : opt_) {
        if (option->isHidden()) continue;
        option->setFont(font);
        const int height = pixelsToTwips(option->sizeHint().height());
        option->setGeometry(twipsRect(30, top, width - 60, height));
        top += height;
    }
    picOptions_->setGeometry(twipsRect(left, y + 30, width, top + 60));
    return y + 30 + top + 60 + 60;
}

// Canvas order is script images, then the list, then the options panel. Each image advances y by
// its height plus 200 twips.
int frmMain::drawAnswerArea(int y) {
    const script::InterfaceSettings& ui = script::interfaceSettings();
    const int left = ui.Answer_LeftMargin ? ui.Answer_LeftMargin : 100;
    for (const QString& name : script::scriptState().display.inlineImages) {
        QImageReader reader(resolveQuestionFilePath(data_.folder(), name));
        const QImage image = reader.read();
        if (image.isNull()) continue; // a missing picture leaves its place empty
        canvas_->addImage(left, y, image);
        y += pixelsToTwips(image.height()) + 200;
    }
    if (cmbList_->count() > 0) {
        cmbList_->move(twipsToPixels(left), twipsToPixels(y));
        cmbList_->show();
        // The list takes twice its own height, leaving a gap below it.
        y += 2 * pixelsToTwips(cmbList_->sizeHint().height());
    }
    if (!picOptions_->isHidden()) y = placeOptions(y);
    return y;
}

// Empty choices are skipped but keep their letter, so with B empty the boxes read (A) and (C).
// Each box sits 30 twips below its line's top, and the text starts 400 twips to its right.
int frmMain::drawChoices(int y) {
    const script::InterfaceSettings& ui = script::interfaceSettings();
    const data::QuestionRecord& record = data_.currentRecord();
    const int left = ui.Answer_LeftMargin ? ui.Answer_LeftMargin : 100;
    const int right = ui.Answer_RightMargin ? ui.Answer_RightMargin : 400;
    const QFont font = answerFont();
    for (int i = 0; i < kChoices; ++i) {
        QCheckBox* box = chkAnswer_[i];
        box->hide();
        if (isTyped()) continue;
        const QString text = resolve(record.choice(i));
        if (text.isEmpty()) continue;
        box->setGeometry(twipsRect(left, y + 30, 255, 255));
        box->show();
        const QString line =
            QStringLiteral("(%1) ").arg(QChar(u'A' + i)) +
            (render::isEquation(text) ? render::withoutEquationMarker(text) : text);
        box->setAccessibleName(line);
        y = render::isEquation(text)
                ? canvas_->addEquation(left + 400, y, line, font, answerColor())
                : drawFlowed(line, left + 400, right, font, answerColor(), y);
    }
    // A typed question gets the answer box across the question margins and sets typedBoxWanted_,
    // so runOnView decides whether the box shows.
    if (isTyped()) {
        const int qLeft = ui.Question_LeftMargin ? ui.Question_LeftMargin : 100;
        const int qRight = ui.Question_RightMargin ? ui.Question_RightMargin : 400;
        const int height = pixelsToTwips(txtAnswer_->sizeHint().height());
        txtAnswer_->setGeometry(twipsRect(qLeft, y, canvasWidth() - qLeft - qRight, height));
        typedBoxWanted_ = true;
        return y + height;
    }
    return y + pixelsToTwips(QFontMetrics(font).height()); // a blank line
}

void frmMain::setupScrollBar(int y) {
    applyScroll(setupScroll(y, viewportHeight()));
}

void frmMain::showScrollBar(int height) {
    applyScroll(scriptScroll(height, viewportHeight()));
}

// Signals are blocked so resetting the value to 0 does not trigger the scroll handler, and the
// canvas is put back to its design top of -15 twips directly. The bar shows when needed or when a
// script has turned it on.
void frmMain::applyScroll(const ScrollSetup& s) {
    canvas_->resize(canvas_->width(), twipsToPixels(s.canvasHeight));
    scrollFactor_ = s.factor;
    const QSignalBlocker block(scroll1_);
    scroll1_->setRange(0, s.visible ? s.maximum : 0);
    scroll1_->setPageStep(std::max(1, s.largeChange));
    scroll1_->setValue(0);
    scroll1_->setVisible(s.visible || script::scriptState().scrollBarOn);
    canvas_->move(canvas_->x(), twipsToPixels(-15));
}

// Runs one layout pass: reset, script display events, then question text, answer area and choices,
// each starting at the y where the previous one ended, and finally the scroll bar from the last y.
// A question without a state record scores 0 points.
void frmMain::showQuestionOnce() {
    resetAnswerControls();
    runDisplayEvents();
    const data::QuestionRecord& record = data_.currentRecord();
    const data::QuestionStateRecord* state = data_.questionStates().find(nav_.position());
    pointValue_ = state ? state->points() : 0.0f;
    scoreWeight_ = record.scoreWeight();
    cmdShowExhibit_->setVisible(record.hasExhibit());
    cmdExplanation_->setVisible(!record.explanation().isEmpty() &&
                                switchOn(data::DefinitionField::AllowShowAnswersButton));
    canvas_->clearDrawing();
    canvas_->move(canvas_->x(), twipsToPixels(-15));

    PromptInput prompt;
    const ChoiceFlags correct = correctFlags();
    prompt.correctCount = static_cast<int>(std::count(correct.begin(), correct.end(), true));
    prompt.revealSwitchOn = switchOn(data::DefinitionField::AllowRevealNumberOfCorrectChoices);
    prompt.revealSwitchOff = switchOff(data::DefinitionField::AllowRevealNumberOfCorrectChoices);
    // Only the exact text "0" counts as zero weight.
    prompt.weightZero = record.text(data::QuestionField::ScoreWeight) == QLatin1String("0");
    prompt.answerKind = record.answerKind();
    lblQuestionPrompt_->setText(promptText(prompt));
    required_ = delivery::requiredChoiceCount(prompt);
    lblObjective_->setText(data::displayCategory(record.category()));
    typedBoxWanted_ = false;

    int y = drawQuestionText(0);
    y = drawAnswerArea(y);
    y = drawChoices(y);
    setupScrollBar(y);
}

void frmMain::ShowQuestion() {
    const WaitCursor wait;
    // The layout runs again while the options panel ends at the top of the canvas (bounded).
    for (int run = 0; run < kMaxDisplayRuns; ++run) {
        showQuestionOnce();
        // An options panel at 60 twips runs the layout once more; one at 400, or a hidden panel,
        // keeps the first pass.
        if (picOptions_->isHidden() || pixelsToTwips(picOptions_->y()) > 100) break;
    }
    lblQCounter_->setText(counterText(nav_.position(), nav_.count()));
    if (!cmdReview_->isHidden()) cmdReview_->setEnabled(!nav_.returnPending());
}

} // namespace velmora::delivery
