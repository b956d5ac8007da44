/*
 * Runs the end of a test as a fixed sequence on an EndOfTest, skipping any callback left empty.
 * The modal score report must close before the log is saved. The wait cursor covers saving, the
 * onend event and writing the result, and goes before the client closes.
 */
#include "scoring/end_routine.h"

#include "data/test_data.h"
#include "scoring/frm_score.h"
#include "scoring/score_keeper.h"
#include "scoring/student_log.h"
#include "script/event_names.h"
#include "script/events.h"

#include <QApplication>
#include <QWidget>

namespace velmora::scoring {

namespace {

void call(const std::function<void()>& step) {
    if (step) step();
}

void showScoreReport(const EndOfTest& end) {
    ScoreReportContext context;
    context.keeper = end.keeper;
    context.studentName = end.data->session().studentName();
    context.elapsedText = end.elapsedText ? end.elapsedText() : QString();
    context.customReportText = end.customReportText;
    QWidget* main = end.mainWindow;
    context.shrinkMainWindow = [main] {
        // With no main window, loading the report shrinks nothing.
        if (!main) return;
        main->setMinimumSize(0, 0);
        main->resize(0, 0);
    };
    // An earlier summary is cleared before a new report sets one.
    clearScoreReportSummary();
    frmScore report(context, main);
    report.exec();
}

} // namespace

void runEndOfTest(const EndOfTest& end) {
    call(end.stopClock);
    if (end.data->definition().isOn(data::DefinitionField::ShowScoreReport) && end.keeper)
        showScoreReport(end);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    doSaveLog(*end.data);
    script::events().fireEventWithSection(QString(script::event::OnEnd), true);
    call(end.removeKeyboardHook);
    call(end.writeFinalResult);
    QApplication::restoreOverrideCursor();
    call(end.closeClient);
}

} // namespace velmora::scoring
