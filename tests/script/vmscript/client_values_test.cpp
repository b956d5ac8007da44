#include "data/test_data.h"
#include "script/script_state.h"
#include "script/vmscript/client_values.h"
#include "script/vmscript/text_expander.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora::script::vms {
namespace {

// The default source reads the question on screen, its state and the session from the data layer.
TEST(DefaultClientValues, ReadTheQuestionOnScreenAndTheSession) {
    QTemporaryDir dir;
    data::TestData data(dir.path());
    data::QuestionRecord& record = data.currentRecord();
    record.setId("1234567");
    record.setChoice(0, "Alpha");
    record.setCorrectChoice(0, true);
    record.setChoice(1, "Beta");
    record.setChoice(2, "Gamma");
    record.setCorrectChoice(2, true);
    data.setCurrentNumber(3);
    data.questionStates().reset(5);
    data::setCurrentTestData(&data);

    ExpansionState state;
    DefaultClientValues values;
    TextExpander expander(state, values, inputDialogs());
    EXPECT_EQ(expander.ExpandText("$Q.ID|$Q.CORRECTANSWER|$Q.NUMBER|$Q.VIEWS|$STUDENT|$QID"),
              "234567|Alpha\r\nGamma\r\n|3|0|Student|1234567");
    data.session().setStudent("Ann", "pw");
    EXPECT_EQ(expander.ExpandText("session.studentname/session.studentpassword"), "Ann/pw");
    EXPECT_EQ(expander.ExpandText("$_system.gettestfolder"), data.folder());

    // A reader given for a name wins; window texts come without their blanks.
    setClientValueReader(ClientValue::ExplanationText, [](const QString&, int) { return "  why  "; });
    EXPECT_EQ(expander.ExpandText("[$EXPLANATION.TEXT]"), "[why]");
    setClientValueReader(ClientValue::ExplanationText, {});
    // The last message box's text, as ShowMessage keeps it.
    scriptState().messageBoxText = " Saved. ";
    EXPECT_EQ(expander.ExpandText("[$MSGBOX.TEXT]"), "[Saved.]");
    data::setCurrentTestData(nullptr);
}

} // namespace
} // namespace velmora::script::vms
