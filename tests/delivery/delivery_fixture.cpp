/*
 * Provides the shared test scaffolding: one QApplication made on first use, temporary package
 * folders, a poller that answers modal windows, and a helper that clicks buttons. TestPackage
 * writes Test.dat with fixed defaults, lets the caller's switches override them, and then writes
 * each QuestionSource as record 1, 2 and so on. load reads that definition back through TestData.
 * ModalAnswerer hands each modal window that appears to the next action queued with then.
 */
#include "delivery_fixture.h"

#include "data/question_record.h"
#include "platform/fonts.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace velmora::testing {

// argc and argv are static because QApplication keeps using them. The lambda runs once, so fonts
// are registered only once and the application is never destroyed.
QApplication& testApplication() {
    static int argc = 1;
    static char name[] = "delivery_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        registerWindowsFonts();
        return a;
    }();
    return *app;
}

TestPackage::TestPackage(const std::vector<QuestionSource>& questions, const Switches& switches,
                         const QString& instructions) {
    data::TestDefinitionRecord def;
    def.setText(data::DefinitionField::Title, "Sample Test");
    def.setText(data::DefinitionField::CompileType, "STANDARD");
    def.setText(data::DefinitionField::ScoreSystem, "100");
    def.setText(data::DefinitionField::FontName, "Arial");
    def.setText(data::DefinitionField::SecondsPerQuestion, "0");
    def.setColour(data::DefinitionField::BackgroundColour, {255, 255, 255});
    def.setColour(data::DefinitionField::TextColour, {0, 0, 0});
    using F = data::DefinitionField;
    for (F f : {F::AllowBackButton, F::AllowMarkQuestion, F::AllowExit, F::AllowRealTimeScoreBar,
                F::AllowShowAnswersButton})
        def.setText(f, "1");
    for (F f : {F::AllowPrinting, F::AllowRevealNumberOfCorrectChoices,
                F::ShowAnswerAndExplanationWhenCorrect, F::ShowAnswerAndExplanationWhenInCorrect,
                F::ShowGradeWhenCorrect, F::ShowGradeWhenInCorrect, F::CorrectSound, F::WrongSound})
        def.setText(f, "0");
    // Instructions are set only when given, so an empty argument leaves the field blank.
    if (!instructions.isEmpty()) def.setText(F::Instructions, instructions);
    // The caller's switches are applied last, so they override the defaults above; for example,
    // {AllowExit, "0"} replaces the "1".
    for (const auto& [field, value] : switches)
        def.setText(field, value);
    data::writeTestDefinition(folder() + "Test.dat", def);
    int number = 1;
    for (const QuestionSource& q : questions) {
        data::QuestionRecord r;
        // An empty id becomes 100 + number, so the first question is "101", which matches handler
        // names such as onview_101.
        r.setId(q.id.isEmpty() ? QString::number(100 + number) : q.id);
        r.setAnswerKind(q.kind);
        // All eight choice flags are cleared before the correct indexes are set.
        for (int i = 0; i < 8; ++i)
            r.setCorrectChoice(i, false);
        for (int i : q.correct)
            r.setCorrectChoice(i, true);
        r.setText(data::QuestionField::ScoreWeight, q.weight);
        r.setExhibit(q.exhibit);
        r.setAnsweredCorrectly(false);
        r.setCategory("Science");
        r.setPartialCreditMode(q.partialMode);
        for (std::size_t i = 0; i < q.choices.size(); ++i)
            r.setChoice(int(i), q.choices[i]);
        r.setQuestionText(q.text);
        r.setExplanation(q.explanation);
        r.setScript(q.script);
        data::writeQuestionRecord(folder(), number++, r);
    }
}

// The result of readDefinition is not checked here.
std::unique_ptr<data::TestData> TestPackage::load() const {
    auto data = std::make_unique<data::TestData>(folder());
    data->readDefinition();
    return data;
}

// Checks for a new modal window every 5 ms.
ModalAnswerer::ModalAnswerer() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
}

ModalAnswerer::~ModalAnswerer() = default;

// The "answered" property marks a window once it has taken an action, so later polls skip it while
// it stays open. The action runs from a zero-delay timer rather than inside poll, and the QPointer
// skips the action if the window is gone by then.
void ModalAnswerer::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal->property("answered").toBool()) return;
    // When all actions have been used, further modal windows are left alone.
    if (next_ >= actions_.size()) return;
    modal->setProperty("answered", true);
    titles << modal->windowTitle();
    ++handled_;
    auto action = actions_[next_++];
    QPointer<QWidget> target(modal);
    QTimer::singleShot(0, [action, target] {
        if (target) action(target);
    });
}

// If the button is missing, this records a non-fatal failure and closes the window, so the test
// does not stay stuck on it.
void clickButton(QWidget* window, const QString& name) {
    auto* button = window->findChild<QPushButton*>(name);
    if (!button) {
        ADD_FAILURE() << "no button " << name.toStdString();
        window->close();
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace velmora::testing
