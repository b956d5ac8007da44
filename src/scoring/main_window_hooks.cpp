#include "scoring/main_window_hooks.h"

#include "data/question_file.h"
#include "data/test_data.h"
#include "delivery/delivery_hooks.h"
#include "delivery/frm_main.h"
#include "delivery/test_clock.h"
#include "scoring/end_routine.h"
#include "scoring/print_reports.h"
#include "scoring/report_collect.h"
#include "scoring/score_keeper.h"
#include "scoring/student_log.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace velmora::scoring {

namespace {

// The main window's clock text: the test data's clock hook, else the elapsed-time label.
QString elapsedTextOf(delivery::frmMain& window, const data::TestData& data) {
    if (data.elapsedTime) return data.elapsedTime();
    if (auto* label = window.findChild<QLabel*>(QStringLiteral("lblElapsedData")))
        return label->text();
    return {};
}

bool printQuestionOf(delivery::frmMain& window, data::TestData& data,
                     const delivery::DeliveryHooks& hooks, const ScoringHookOptions& options) {
    const int position = window.position();
    const int number = hooks.recordOfPosition ? hooks.recordOfPosition(position) : position;
    const data::QuestionRecord record = data::readQuestionRecord(data.folder(), number);
    const ReportQuestion question =
        reportQuestion(data, record, data.questionStates().find(position), position);
    PrintSettings settings;
    settings.substitute = options.substitute;
    return printQuestionJob(question, data.definition().title(), settings);
}

// The main window being opened on data: a window of the application whose test data it is.
delivery::frmMain* mainWindowOf(const data::TestData& data) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<delivery::frmMain*>(w); main && &main->testData() == &data)
            return main;
    return nullptr;
}

// Timer1 of the main window: the clock, its labels, the elapsed text for scripts and the expiry
// that ends the test. Nothing when the window already has its clock.
void attachClock(delivery::frmMain& window, data::TestData& data) {
    if (window.findChild<QTimer*>(QStringLiteral("Timer1"))) return;
    auto* clock = new delivery::TestClock(
        data.questionStates().size(),
        data.definition().text(data::DefinitionField::SecondsPerQuestion), &window);
    clock->attachLabels(window.findChild<QLabel*>(QStringLiteral("lblElapsedData")),
                        window.findChild<QLabel*>(QStringLiteral("lblElapsed")));
    QObject::connect(clock, &delivery::TestClock::expired, &window, [&window] {
        window.setTestOver(true);
        window.doEndRoutine();
    });
    data.elapsedTime = [kept = QPointer<delivery::TestClock>(clock)] {
        return kept ? kept->elapsedText() : QString();
    };
    clock->start();
}

// The test is over: every window still open above the main window (an End prompt or a feedback
// window the clock's expiry ran over) closes unanswered, so that the client can end.
void closeWindowsAbove(delivery::frmMain& window) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w);
            dialog && dialog != &window && dialog->isVisible())
            dialog->done(QDialog::Rejected);
}

void endTest(delivery::frmMain& window, data::TestData& data, ScoreKeeper& keeper,
             const ScoringHookOptions& options) {
    EndOfTest end;
    end.data = &data;
    end.keeper = &keeper;
    end.mainWindow = &window;
    end.stopClock = [&window] {
        if (auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer1"))) timer->stop();
    };
    end.elapsedText = [&window, &data] { return elapsedTextOf(window, data); };
    end.customReportText = options.customReportText;
    end.removeKeyboardHook = options.removeKeyboardHook;
    end.writeFinalResult = options.writeFinalResult;
    end.closeClient = [&window] {
        closeWindowsAbove(window);
        window.done(QDialog::Accepted);
    };
    runEndOfTest(end);
}

} // namespace

void installScoringHooks(delivery::DeliveryHooks& hooks, data::TestData& data, ScoreKeeper& keeper,
                         ScoringHookOptions options) {
    setCurrentScoreKeeper(&keeper);
    hooks.computePointValues = [&keeper, &data] {
        keeper.ComputePointValues();
        if (delivery::frmMain* window = mainWindowOf(data)) attachClock(*window, data);
    };
    hooks.recomputeScore = [&keeper] {
        keeper.RecomputeScore();
        const RealTimeScore shown = keeper.realTime();
        return delivery::ScoreDisplay{shown.labelText, shown.barWidthTwips};
    };
    // Every saved or judged answer also goes into the student log at once, so that a crash or
    // power cut loses nothing that was saved.
    hooks.keepAnswers = [&data] { saveStudentLogNow(data); };
    hooks.saveLog = [&data] { doSaveLog(data); };
    const auto recordOf = hooks.recordOfPosition;
    hooks.printQuestion = [&data, options, recordOf](delivery::frmMain& window) {
        delivery::DeliveryHooks positions;
        positions.recordOfPosition = recordOf;
        return printQuestionOf(window, data, positions, options);
    };
    // The end runs once: an expiry inside the end review, for example, must not end the test a
    // second time when the review returns.
    auto ended = std::make_shared<bool>(false);
    hooks.endRoutine = [&data, &keeper, options, ended](delivery::frmMain& window) {
        if (*ended) return;
        *ended = true;
        endTest(window, data, keeper, options);
    };
}

} // namespace velmora::scoring
