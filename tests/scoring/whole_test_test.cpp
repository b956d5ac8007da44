// A whole stand-alone test through the real main question window with the scoring hooks: the
// running score after every answer, the score report at the end, the student log and the close.

#include "delivery/delivery_hooks.h"
#include "delivery/frm_main.h"
#include "scoring/frm_score.h"
#include "scoring/main_window_hooks.h"
#include "scoring_fixture.h"
#include "script/interface_settings.h"
#include "script/script_state.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace velmora::scoring {
namespace {

using testing::QuestionSpec;
using testing::RecordingPresenter;
using testing::TestPackage;

class WholeTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::app();
        script::interfaceSettings() = script::InterfaceSettings();
        script::scriptState() = script::ScriptState();
    }

    void open(TestPackage& package) {
        installScoringHooks(hooks, package.data(), package.keeper());
        window = std::make_unique<delivery::frmMain>(package.data(), hooks);
        ASSERT_EQ(window->openWindow(), delivery::OpenOutcome::Shown);
        window->setModal(false);
        window->show();
        window->runOnView();
    }

    void tick(int index) {
        for (QCheckBox* box : window->findChildren<QCheckBox*>("chkAnswer"))
            if (box->property("index").toInt() == index) QTest::mouseClick(box, Qt::LeftButton);
    }
    void press(const char* name) {
        QTest::mouseClick(window->findChild<QPushButton*>(name), Qt::LeftButton);
    }
    QString scoreLabel() { return window->findChild<QLabel*>("lblScore")->text(); }

    // Reads the score report when it opens and presses its Exit.
    void readReportThenExit() {
        QTimer::singleShot(0, [this] {
            auto* report = qobject_cast<frmScore*>(QApplication::activeModalWidget());
            if (!report) return;
            reportText = report->findChild<QPlainTextEdit*>("txtReport")->toPlainText();
            grade = report->findChild<QLabel*>("lblGrade")->text();
            QTest::mouseClick(report->findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
        });
    }

    RecordingPresenter messages;
    delivery::DeliveryHooks hooks;
    std::unique_ptr<delivery::frmMain> window;
    QString reportText, grade;
};

TEST_F(WholeTest, FromTheFirstQuestionToTheScoreReportAndTheLog) {
    TestPackage package(std::vector<QuestionSpec>(4));
    package.data().session().setStudent("ann", "pw");
    open(package);
    tick(2);
    press("cmdNext");
    EXPECT_EQ(scoreLabel(), "Score: 25/100");
    tick(3);
    press("cmdNext");
    EXPECT_EQ(scoreLabel(), "Score: 25/100");
    tick(2);
    press("cmdNext");
    EXPECT_EQ(scoreLabel(), "Score: 50/100");
    tick(2);
    readReportThenExit();
    press("cmdNext");
    EXPECT_EQ(grade, "PASS");
    EXPECT_TRUE(reportText.contains("Your Score: \t75")) << reportText.toStdString();
    EXPECT_TRUE(reportText.contains("2) Question")) << reportText.toStdString();
    EXPECT_FALSE(window->isVisible());
    QFile log(package.folder() + "ann.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    ASSERT_EQ(bytes.size(), 4 * 146);
    const data::QuestionStateTable read = data::QuestionStateTable::fromBytes(bytes);
    EXPECT_EQ(read.find(1)->answerStatus(), 1);
    EXPECT_EQ(read.find(2)->answerStatus(), 0);
    EXPECT_TRUE(read.find(2)->isSelected(2));
    EXPECT_FLOAT_EQ(read.find(4)->points(), 25.0f);
}

} // namespace
} // namespace velmora::scoring
