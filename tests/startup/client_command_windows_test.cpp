// Choose and Click of the command object on the real main question window.
#include "delivery/frm_main.h"
#include "delivery_fixture.h"
#include "scoring/script_printer.h"
#include "script/script_state.h"
#include "script/script_values.h"
#include "startup/client_command_windows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace velmora;
namespace vt = velmora::testing;

// Fixture for the main question window driven by script statements. Each test calls open first
// with its questions; it builds the package, host, statements and command windows, then shows the
// window without making it modal.
class MainWindowCommands : public ::testing::Test {
protected:
    // Events are pointed at the host before the runtime script loads. The command windows take the
    // host, data and statements, so those come first.
    void open(std::vector<vt::QuestionSource> questions) {
        vt::testApplication();
        script::scriptState() = script::ScriptState();
        package = std::make_unique<vt::TestPackage>(questions);
        data = package->load();
        host = std::make_unique<script::ScriptHost>(*data);
        previous = script::setEvents(host.get());
        host->LoadRuntimeScript();
        statements = std::make_unique<ClientStatements>(*host);
        commands = std::make_unique<ClientCommandWindows>(*host, *data, *statements);
        window = std::make_unique<delivery::frmMain>(*data, delivery::DeliveryHooks{});
        ASSERT_EQ(window->openWindow(), delivery::OpenOutcome::Shown);
        window->setModal(false);
        window->show();
    }
    // Objects are torn down in reverse: the window, then the commands. The global events are set
    // back before the host they pointed at is destroyed.
    void TearDown() override {
        window.reset();
        commands.reset();
        script::setEvents(previous);
        host.reset();
    }
    // Runs one statement and clears any engine error so the next statement starts fresh. Returns
    // whether it ran.
    bool run(const QString& statement) {
        const bool ok = host->engine().executeStatement(script::toEngineText(statement));
        host->engine().clearError();
        return ok;
    }
    // Gives the letters of the ticked answer boxes, with index 1 as A. They are sorted so the
    // order of the widgets does not matter.
    QString ticked() const {
        QString letters;
        for (QCheckBox* box : window->findChildren<QCheckBox*>("chkAnswer"))
            if (box->isChecked()) letters += QChar(u'A' + box->property("index").toInt() - 1);
        std::sort(letters.begin(), letters.end());
        return letters;
    }

    vt::RecordingPresenter messages;
    std::unique_ptr<vt::TestPackage> package;
    std::unique_ptr<data::TestData> data;
    std::unique_ptr<script::ScriptHost> host;
    std::unique_ptr<ClientStatements> statements;
    std::unique_ptr<ClientCommandWindows> commands;
    std::unique_ptr<delivery::frmMain> window;
    script::Events* previous = nullptr;
};

TEST_F(MainWindowCommands, ChooseTicksBoxesByTheExactSpellings) {
    vt::QuestionSource q;
    open({q, q}); // one answer: ticking a box clears the others

    // Each statement is paired with the letters ticked after it. "All" and "ALL" pick different
    // boxes, and "none" leaves none ticked.
    const std::pair<const char*, const char*> steps[] = {{"Choose \"B\"", "B"},
                                                         {"Choose \"All\"", "B"},
                                                         {"Choose \"ALL\"", "C"},
                                                         {"Choose \"none\"", ""},
                                                         {"Choose \"c\"", "C"}};
    for (const auto& [statement, expected] : steps) {
        ASSERT_TRUE(run(statement));
        EXPECT_EQ(ticked(), expected) << statement;
    }
    // Click reaches the mark box and the Next button. Moving by script goes to question 2 and sets
    // scriptNavigated.
    ASSERT_TRUE(run("Click \"mark\""));
    EXPECT_TRUE(window->findChild<QCheckBox*>("chkMarkQuestion")->isChecked());
    ASSERT_TRUE(run("Click \"Next\""));
    EXPECT_EQ(window->position(), 2);
    EXPECT_TRUE(script::scriptState().scriptNavigated);
}

// On a style-3 question, Choose writes its text into the answer field instead of ticking a box.
TEST_F(MainWindowCommands, ChooseWritesTheTypedAnswerOfStyleThree) {
    vt::QuestionSource q;
    q.kind = "3";
    q.choices = {"Paris"};
    q.correct = {0};
    open({q, q});
    ASSERT_TRUE(run("Choose \"All\""));
    EXPECT_EQ(window->findChild<QLineEdit*>("txtAnswer")->text(), "All");
}

TEST_F(MainWindowCommands, ShowScrollBarMakesTheQuestionAreaScrollable) {
    open({vt::QuestionSource{}, vt::QuestionSource{}});
    auto* bar = window->findChild<QScrollBar*>("Scroll1");
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isHidden()); // a short question fits
    // The bar is hidden for a short question and shown once the statement asks for a height.
    ASSERT_TRUE(run("ShowScrollBar 1000"));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->maximum(), 1000); // the area is higher than asked: scaled to the request
    bar->setValue(1000);
    auto* canvas = window->findChild<QWidget*>("picQuestionArea");
    ASSERT_TRUE(canvas);
    EXPECT_LT(canvas->y(), 0); // scrolled down
}

// Printing goes to the PDF file named by the environment variable, and endDoc closes the job. The
// text read back puts "Alpha" and "Beta" on one line and "Gamma" on the next.
TEST_F(MainWindowCommands, SendToPrinterKeepsOneJobOpenUntilItEnds) {
    open({vt::QuestionSource{}, vt::QuestionSource{}});
    QTemporaryDir dir;
    const QString pdf = dir.filePath("script.pdf");
    qputenv("VELMORA_PRINT_TO_PDF", pdf.toUtf8());
    ASSERT_TRUE(run("SendToPrinter \"Alpha \", True"));
    ASSERT_TRUE(run("SendToPrinter \"Beta\""));
    ASSERT_TRUE(run("PrintStringAndStop \"Gamma\""));
    ASSERT_TRUE(scoring::scriptPrinter().endDoc());
    qunsetenv("VELMORA_PRINT_TO_PDF");
    QProcess text;
    // The check needs the pdftotext tool. Its standard output is split into lines for the
    // comparison.
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(text.readAllStandardOutput()).trimmed().split('\n'),
              QStringList({"Alpha Beta", "Gamma"}));
}

} // namespace
