/*
 * Checks how Events turns control, question and window events into handler names and how a handler
 * takes an action over. RecordingEvents logs each handler, section and question section it is
 * asked to run, and it clears scriptState().handlerDefault for one chosen name. The tests expect
 * fireControlEvent to return false after that handler and true after any other.
 */
#include "script/events.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora::script;

class RecordingEvents : public Events {
public:
    QStringList calls;
    QString takeOver; // this handler clears the default flag
    void runHandler(const QString& name, const QVariantList& arguments) override {
        // Only the first argument is logged, in parentheses, and only when there is one.
        calls << name + (arguments.isEmpty() ? QString() : "(" + arguments[0].toString() + ")");
        if (name == takeOver) scriptState().handlerDefault = false;
    }
    void runSection(const QString& header) override { calls << "section " + header; }
    void runQuestionSection(const QString& event) override { calls << "question " + event; }
};

TEST(Events, DefaultImplementationLeavesEveryActionOn) {
    // The flag is cleared first, yet the default object still returns true.
    scriptState().handlerDefault = false;
    EXPECT_TRUE(events().fireControlEvent("main_cmdhelp_click"));
}

TEST(Events, HandlerThatClearsTheDefaultFlagTakesTheActionOver) {
    RecordingEvents recorder;
    recorder.takeOver = "main_cmdhelp_click";
    setEvents(&recorder);
    EXPECT_FALSE(events().fireControlEvent("main_cmdhelp_click"));
    EXPECT_TRUE(events().fireControlEvent("main_cmdprint_click"));
    EXPECT_TRUE(events().fireControlEvent("main_chkanswer_click", 3));
    setEvents(nullptr);
    EXPECT_EQ(recorder.calls, QStringList({"main_cmdhelp_click", "main_cmdprint_click",
                                           "main_chkanswer_click(3)"}));
}

TEST(Events, QuestionAndWindowEventsNameTheirHandlers) {
    RecordingEvents recorder;
    setEvents(&recorder);
    // A question event runs the handler named event_ID and then the question section; a window
    // event lowers the window name, adds the kind, and runs the section of the same name.
    events().fireQuestionEvent("onview", "Q5");
    events().fireWindowEvent("ReviewQ", WindowEventKind::Load);
    events().fireWindowEvent("main", WindowEventKind::EventTimer);
    setEvents(nullptr);
    EXPECT_EQ(recorder.calls,
              QStringList({"onview_Q5", "question onview", "reviewq_load", "section reviewq_load",
                           "main_eventtimer", "section main_eventtimer"}));
}

} // namespace
