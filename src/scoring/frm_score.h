#pragma once
// frmScore, the score report window: score and passing score as numbers and bars, the grade,
// date and elapsed time, and the summary text (score by category and the study-aid listing),
// with Exit, Print Score and Print Full Report. Opened modally at the end of the test.

#include "scoring/report_data.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

namespace velmora::scoring {

class ScoreKeeper;

// What the window needs from the rest of the client.
struct ScoreReportContext {
    ScoreKeeper* keeper = nullptr;
    QString studentName;
    QString elapsedText;                       // the main window's clock text
    std::function<QString()> customReportText; // a script's report text, read after "onshowreport"
    std::function<void()> shrinkMainWindow;    // the main window goes to zero size
    std::function<QString(const QString&)> substitute; // "<%" "%>" substitution for printing
};

// The summary text of the last score report, for scripts ("$SCOREREPORT.SUMMARY.TEXT").
QString lastScoreReportSummary();
// Cleared by the end routine before the report opens.
void clearScoreReportSummary();

class frmScore final : public QDialog {
    Q_OBJECT
public:
    explicit frmScore(ScoreReportContext context, QWidget* parent = nullptr);
    ~frmScore() override;

    // The summary as built (also what scripts read).
    const QString& summaryText() const { return summary_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void buildWidgets();
    void loadScores();
    void activate();
    void showSummary(const QString& summary);
    void layoutControls();
    void exitClicked();
    void printScoreClicked();
    void printReportClicked();

    ScoreReportContext context_;
    ReportData report_;
    QString summary_;
    QString setAside_;
    bool activated_ = false;
    bool exiting_ = false;

    QFrame* Picture1 = nullptr;
    QLabel* lblResultHeader = nullptr;
    QLabel* lblMyScore = nullptr;
    QFrame* barMyScore = nullptr;
    QLabel* lblPassingScore = nullptr;
    QFrame* barPassingScore = nullptr;
    QLabel* lblGrade = nullptr;
    QLabel* lblInfo = nullptr;
    QLabel* Label7 = nullptr;
    QPlainTextEdit* txtReport = nullptr;
    QTextEdit* rtb1 = nullptr;
    QPushButton* cmdPrReport = nullptr;
    QPushButton* cmdPrScore = nullptr;
    QPushButton* cmdExit = nullptr;
    QComboBox* cmbCategories = nullptr;
};

} // namespace velmora::scoring
