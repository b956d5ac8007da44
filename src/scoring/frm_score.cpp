/*
 * Shows the modal end-of-test score report. The constructor builds the widgets in twips, sizes
 * them and lays them out, then loads the scores: it registers the window with the script events,
 * fires those events, and sets the score labels, the bars and the grade. The first show activates
 * the dialog once. Activation centres it, sets the print buttons by the test's switch, collects
 * the report data and builds the summary. Each button first fires its script control event, and
 * only Exit closes the window. The last summary shown stays in a file-level string that
 * lastScoreReportSummary returns.
 */
#include "scoring/frm_score.h"

#include "data/test_data.h"
#include "platform/twips.h"
#include "scoring/print_reports.h"
#include "scoring/report_collect.h"
#include "scoring/report_labels.h"
#include "scoring/report_summary.h"
#include "scoring/score_keeper.h"
#include "script/event_names.h"
#include "script/events.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace velmora::scoring {

namespace {

// Shared by every report. showSummary sets it and clearScoreReportSummary empties it.
QString gLastSummary;

constexpr int DesignClientWidth = 9015; // the 9135 x 6285 window less its frame and caption
constexpr int DesignClientHeight = 5880;
// WindowWord names the window in window events and appearance. ScriptName registers it with the
// scripts until the destructor removes it.
constexpr char WindowWord[] = "scorereport";
constexpr char ScriptName[] = "ScoreReport";

// The parent owns the new widget through Qt's parent-child rule.
template <typename W> W* named(W* widget, const char* name, QWidget* parent) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setParent(parent);
    return widget;
}

void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twipsRect(left, top, width, height));
}

int twips(int pixels) {
    return pixelsToTwips(pixels);
}

QFrame* bar(const char* name, QWidget* parent, const QColor& colour) {
    auto* frame = named(new QFrame, name, parent);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, colour);
    frame->setPalette(palette);
    return frame;
}

void setBarColour(QFrame* frame, const QColor& colour) {
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, colour);
    frame->setPalette(palette);
}

QString forDisplay(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

QString lastScoreReportSummary() {
    return gLastSummary;
}

void clearScoreReportSummary() {
    gLastSummary.clear();
}

frmScore::frmScore(ScoreReportContext context, QWidget* parent)
    : QDialog(parent), context_(std::move(context)) {
    setObjectName(QStringLiteral("frmScore"));
    setWindowTitle(QStringLiteral("Test Summary"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no control box
    setModal(true);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);
    // Order matters here. layoutControls and loadScores use the widgets made by buildWidgets, and
    // layoutControls reads the size set just before it.
    buildWidgets();
    resize(twipsToPixels(DesignClientWidth), twipsToPixels(DesignClientHeight));
    layoutControls();
    loadScores();
}

frmScore::~frmScore() {
    script::events().unregisterWindow(QString::fromLatin1(ScriptName), this);
}

void frmScore::buildWidgets() {
    Picture1 = named(new QFrame, "Picture1", this);
    QWidget* p = Picture1;
    QFont bold = font();
    bold.setBold(true);
    lblResultHeader = named(new QLabel, "lblResultHeader", p);
    lblResultHeader->setFont(bold);
    place(lblResultHeader, 240, 180, 5400, 300);
    lblGrade = named(new QLabel(QStringLiteral("PASS")), "lblGrade", p);
    QFont gradeFont = bold;
    gradeFont.setPointSize(18);
    lblGrade->setFont(gradeFont);
    lblGrade->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(lblGrade, 6000, 180, 2400, 480);
    lblMyScore = named(new QLabel, "lblMyScore", p);
    place(lblMyScore, 240, 600, 2000, 255);
    barMyScore = bar("barMyScore", p, QColor(0, 200, 0));
    lblPassingScore = named(new QLabel, "lblPassingScore", p);
    place(lblPassingScore, 240, 960, 2000, 255);
    barPassingScore = bar("barPassingScore", p, QColor(0, 0, 128));
    lblInfo = named(new QLabel, "lblInfo", p);
    place(lblInfo, 240, 1380, 8000, 255);
    Label7 = named(new QLabel(QStringLiteral("Test Summary & Study Report")), "Label7", p);
    Label7->setFont(bold);
    place(Label7, 240, 1800, 4000, 255);
    txtReport = named(new QPlainTextEdit, "txtReport", p);
    txtReport->setReadOnly(true);
    txtReport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The filter on the text box and on its viewport drives the mouse and focus handling in
    // eventFilter.
    txtReport->installEventFilter(this);
    txtReport->viewport()->installEventFilter(this);
    rtb1 = named(new QTextEdit, "rtb1", p);
    rtb1->setReadOnly(true);
    rtb1->hide();
    cmdPrReport = named(new QPushButton(QStringLiteral("Print &Full Report")), "cmdPrReport", p);
    cmdPrScore = named(new QPushButton(QStringLiteral("Print &Score")), "cmdPrScore", p);
    cmdExit = named(new QPushButton(QStringLiteral("E&xit")), "cmdExit", p);
    // With autoDefault off, no button becomes the default that Enter presses.
    cmdPrReport->setAutoDefault(false);
    cmdPrScore->setAutoDefault(false);
    cmdExit->setAutoDefault(false);
    cmbCategories = named(new QComboBox, "cmbCategories", p);
    cmbCategories->hide();
    connect(cmdExit, &QPushButton::clicked, this, &frmScore::exitClicked);
    connect(cmdPrScore, &QPushButton::clicked, this, &frmScore::printScoreClicked);
    connect(cmdPrReport, &QPushButton::clicked, this, &frmScore::printReportClicked);
}

// Loading: the main window shrinks, the scripts see the window, the scores and bars are set.
void frmScore::loadScores() {
    // Scripts see the window and its onshowreport event before any score is shown; the Load event
    // fires only after the labels and bars are set.
    if (context_.shrinkMainWindow) context_.shrinkMainWindow();
    script::events().registerWindow(QString::fromLatin1(ScriptName), this);
    script::events().fireEventWithSection(QString(script::event::OnShowReport), true);
    const ScoreKeeper& keeper = *context_.keeper;
    const float score = keeper.score();
    const int system = keeper.scoreSystem();
    const double passing = keeper.passingScoreValue();
    lblMyScore->setText(myScoreText(score));
    lblPassingScore->setText(passingScoreText(passing));
    // Bar widths come from reportBarWidth, in twips, for the score and for the passing value on
    // the same score system.
    place(barMyScore, 2280, 600, static_cast<int>(reportBarWidth(score, system)), 225);
    place(barPassingScore, 2280, 960, static_cast<int>(reportBarWidth(passing, system)), 225);
    // The grade compares integerPart of the score, not the score itself, with the passing value;
    // the label starts as PASS.
    if (integerPart(score) < passing) lblGrade->setText(QStringLiteral("FAIL"));
    script::events().fireWindowEvent(QString::fromLatin1(WindowWord),
                                     script::WindowEventKind::Load);
}

void frmScore::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Activation runs only on the first show, however often the dialog is shown again.
    if (!activated_) {
        activated_ = true;
        activate();
    }
}

// Activation: centred, print buttons by the test's switch, the summary built.
void frmScore::activate() {
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    data::TestData& data = context_.keeper->testData();
    const bool printing = data.definition().isOn(data::DefinitionField::AllowPrinting);
    cmdPrScore->setVisible(printing);
    cmdPrReport->setVisible(printing);
    script::events().applyAppearance(QString::fromLatin1(WindowWord), this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString custom = context_.customReportText ? context_.customReportText() : QString();
    report_ = collectReportData(*context_.keeper, context_.studentName, custom);
    lblResultHeader->setText(resultHeaderText(report_.studentName));
    lblInfo->setText(reportInfoText(reportDate(QDate::currentDate()), context_.elapsedText));
    const bool passed = isPassed(report_.score, report_.passingScore);
    // The bar turns red when isPassed fails; this check is separate from the grade label set in
    // loadScores.
    setBarColour(barMyScore, passed ? QColor(0, 200, 0) : QColor(255, 0, 0));
    // Answers left blank are stored only for the standard report; a script's custom text skips
    // this, as it does in printReportClicked.
    if (custom.isEmpty()) storeNoAnswerGiven(data, report_);
    // buildSummary is handed a callback that writes a given text into txtReport; its result is the
    // summary that gets shown.
    showSummary(buildSummary(report_, [this](const QString& p) { txtReport->setPlainText(p); }));
    QApplication::restoreOverrideCursor();
}

void frmScore::showSummary(const QString& summary) {
    summary_ = summary;
    gLastSummary = summary;
    rtb1->setPlainText(forDisplay(summary));
    // rtb1 always holds the full summary. txtReport shows the summary only up to SummaryTextLimit;
    // beyond that a notice takes its place and rtb1 is laid over it at the same geometry.
    if (summary.size() <= SummaryTextLimit) {
        txtReport->setPlainText(forDisplay(summary));
        return;
    }
    txtReport->setPlainText(QString::fromLatin1(SummaryTooLarge));
    rtb1->setGeometry(txtReport->geometry());
    rtb1->show();
    rtb1->raise();
}

// Resize rules, after the "resize" event left the default on.
void frmScore::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The default is set before the event fires, so a script handler that clears it keeps its own
    // layout.
    script::scriptState().handlerDefault = true;
    script::events().fireWindowEvent(QString::fromLatin1(WindowWord),
                                     script::WindowEventKind::Resize);
    if (script::scriptState().handlerDefault) layoutControls();
}

void frmScore::layoutControls() {
    // Work is in twips. The panel is inset 120 on each side, and the report leaves 720 of the
    // panel width and 2970 of its height for the rest. The buttons sit right-aligned under the
    // report, 90 apart. A panel 8775 wide gives a report 8055 wide, with Exit at 7080, Print Score
    // at 5535 and Print Full Report at 3750.
    const int width = twips(this->width());
    const int height = twips(this->height());
    const int panelTop = 120;
    place(Picture1, 120, panelTop, std::max(0, width - 240), std::max(0, height - panelTop - 120));
    const int panelWidth = twips(Picture1->width());
    const int panelHeight = twips(Picture1->height());
    const int reportWidth = std::max(0, panelWidth - 720);
    const int reportHeight = std::max(0, panelHeight - 2970);
    place(txtReport, 240, 2100, reportWidth, reportHeight);
    const int buttonTop = 2100 + reportHeight + 120;
    const int exitLeft = 240 + reportWidth - 1215;
    place(cmdExit, exitLeft, buttonTop, 1215, 375);
    const int scoreLeft = exitLeft - 90 - 1455;
    place(cmdPrScore, scoreLeft, buttonTop, 1455, 375);
    place(cmdPrReport, scoreLeft - 90 - 1695, buttonTop, 1695, 375);
    // rtb1 follows txtReport so that it can cover it when showSummary shows it.
    rtb1->setGeometry(txtReport->geometry());
}

bool frmScore::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtReport->viewport()) {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            // While a mouse button is held on the text, the box is empty, and release restores the
            // remembered text. An empty box on press keeps the old copy, so a double click does
            // not lose it.
            if (!txtReport->toPlainText().isEmpty()) setAside_ = txtReport->toPlainText();
            txtReport->clear();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            txtReport->setPlainText(setAside_);
            return true;
        }
    }
    if (watched == txtReport && event->type() == QEvent::FocusIn) {
        // Focus passes straight to Exit; returning false still delivers the focus event to the
        // text box.
        cmdExit->setFocus();
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

void frmScore::exitClicked() {
    // When fireControlEvent returns false nothing happens; both print buttons follow the same
    // rule.
    if (!script::events().fireControlEvent(QString(script::event::ScoreReportCmdExitClick))) return;
    cmdExit->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // exiting_ lets closeEvent and reject close the window from here on.
    exiting_ = true;
    accept();
    QApplication::restoreOverrideCursor();
}

void frmScore::printScoreClicked() {
    if (!script::events().fireControlEvent(QString(script::event::ScoreReportCmdPrScoreClick)))
        return;
    ScoreSheet sheet;
    sheet.date = reportDate(QDate::currentDate());
    sheet.elapsed = context_.elapsedText;
    sheet.myScoreBarWidth = static_cast<int>(reportBarWidth(report_.score, report_.scoreSystem));
    sheet.passingScoreBarWidth =
        static_cast<int>(reportBarWidth(report_.passingScore, report_.scoreSystem));
    printScoreSheet(report_, sheet);
}

void frmScore::printReportClicked() {
    if (!script::events().fireControlEvent(QString(script::event::ScoreReportCmdPrReportClick)))
        return;
    if (report_.customText.isEmpty()) storeNoAnswerGiven(context_.keeper->testData(), report_);
    PrintSettings settings;
    settings.substitute = context_.substitute;
    printFullReport(report_, settings);
}

// The window has no control box: only Exit closes it.
void frmScore::closeEvent(QCloseEvent* event) {
    if (exiting_)
        event->accept();
    else
        event->ignore();
}

// Escape and any other reject do nothing until Exit has set exiting_.
void frmScore::reject() {
    if (exiting_) QDialog::reject();
}

} // namespace velmora::scoring
