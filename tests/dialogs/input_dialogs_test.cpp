// The input dialog family answered as a person would with the keyboard: the driver's validation
// loops and messages, the list and order requests, captions, the prompt's answer and the layouts.
#include "../delivery/delivery_fixture.h"
#include "dialogs/frm_amsgbox.h"
#include "dialogs/frm_input.h"
#include "dialogs/frm_input_doc.h"
#include "dialogs/frm_input_list.h"
#include "dialogs/frm_input_order.h"
#include "dialogs/frm_question.h"
#include "dialogs/input_dialog_driver.h"
#include "platform/twips.h"
#include "script/script_state.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace velmora::testing {
namespace {

using namespace velmora::dialogs;

// Each test queues its answers first and then makes the call that opens the windows. The fixture
// starts from a fresh script state, routes messages through its own driver and checks at the end
// that every queued answer was used.
class InputDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        script::scriptState() = script::ScriptState();
        // Keeps the old presenter so TearDown can put it back; the driver dies with the fixture.
        previous_ = setMessagePresenter(&driver);
    }
    void TearDown() override {
        setMessagePresenter(previous_);
        // A leftover answer means a window the test expected never opened.
        EXPECT_TRUE(answerer.allHandled()) << "a window that was to be answered never opened";
    }
    // The next window: checks its kind and where the focus starts, then types and presses.
    template <class Window>
    void answer(std::function<QWidget*(Window&)> firstInput, std::function<void(Window&)> act) {
        // A window of another class is closed, so the blocking dialog call can still return and
        // the test fails instead of hanging.
        answerer.then([firstInput, act](QWidget* modal) {
            auto* window = qobject_cast<Window*>(modal);
            if (!window) {
                ADD_FAILURE() << "unexpected window " << modal->metaObject()->className();
                modal->close();
                return;
            }
            // Checks the starting focus before acting, because the keys below go straight to a
            // named widget.
            EXPECT_EQ(window->focusWidget(), firstInput(*window));
            act(*window);
        });
    }
    // Answers the next text input window: types into the entry and presses Return.
    void typeAndEnter(const QString& text) {
        answer<frmInput>([](frmInput& w) { return w.entry(); },
                         [text](frmInput& w) {
                             QTest::keyClicks(w.entry(), text);
                             QTest::keyClick(w.entry(), Qt::Key_Return);
                         });
    }
    // A message box, closed with Enter after its title and text are recorded.
    void acknowledge() {
        answer<frmaMsgBox>([](frmaMsgBox& w) { return w.okButton(); },
                           [this](frmaMsgBox& w) {
                               // Records the box as "title: text", for example "Invalid Entry:
                               // Please enter a numeric value.", so whole refusals compare as one
                               // string.
                               refusals << w.windowTitle() + ": " + w.messageText()->toPlainText();
                               QTest::keyClick(w.okButton(), Qt::Key_Return);
                           });
    }

    // Members initialise in declaration order, so this reference member comes first.
    QApplication& app_ = testApplication(); // before the driver and the answerer
    // The second argument true makes dialogs wait for an answer. UnattendedDialogsNeverWait builds
    // one with false, where every call returns at once.
    InputDialogDriver driver{QStringLiteral("/tmp/velmora-input-dialogs/"), true};
    // Collects the names of the sounds played, checked in the message box test.
    RecordingSound sounds;
    ModalAnswerer answerer;
    QStringList refusals;

private:
    MessagePresenter* previous_ = nullptr;
};

// typed holds the successive entries, where only the last is accepted; answer is what the call
// returns.
struct NumericCase {
    QStringList typed;
    QString answer;
};

TEST_F(InputDialogs, NumericInputAsksAgainUntilItReadsAsANumber) {
    // "abc" and the empty entry are refused but "12abc" is taken as typed. "0.0" is refused before
    // "-3" is accepted.
    const NumericCase cases[] = {
        {{"0"}, "0"},
        {{"abc", "", "12abc"}, "12abc"},
        {{"0.0", "-3"}, "-3"},
    };
    for (const NumericCase& c : cases) {
        SCOPED_TRACE(c.typed.join('|').toStdString());
        refusals.clear();
        // Each refused entry is followed by the message box that refuses it. The last entry has
        // none, so {"abc", "", "12abc"} queues three entries and two acknowledgements.
        for (qsizetype i = 0; i < c.typed.size(); ++i) {
            typeAndEnter(c.typed[i]);
            if (i + 1 < c.typed.size()) acknowledge();
        }
        EXPECT_EQ(ShowInputDialog("How many?", "Count", "Integer"), c.answer);
        // One refusal per entry before the accepted one.
        EXPECT_EQ(refusals.size(), c.typed.size() - 1);
        for (const QString& refusal : refusals)
            EXPECT_EQ(refusal, "Invalid Entry: Please enter a numeric value.");
    }
}

TEST_F(InputDialogs, TextInputTakesWhatIsTypedEmptyIncluded) {
    // Answers are used in the order of the calls below. Both kinds "String" and "" take the text
    // as typed, even when it is empty.
    typeAndEnter("Ada Lovelace");
    typeAndEnter("");
    EXPECT_EQ(ShowInputDialog("Your name?", "Name", "String"), "Ada Lovelace");
    EXPECT_EQ(ShowInputDialog("Your name?", "Name", ""), "");
    EXPECT_TRUE(refusals.isEmpty());
}

TEST_F(InputDialogs, ListChoiceSplitsTheRequestAndReportsNoSelection) {
    // The request holds the message, then the items, separated by commas. Items are trimmed, and
    // the trailing CRLF is dropped. "&#044;" shows as a comma in the message but stays literal in
    // an item.
    const QString request = "Pick a colour&#044; please , Red , Blue&#044;Green\r\n";
    answer<frmInputList>([](frmInputList& w) { return w.list(); },
                         [](frmInputList& w) {
                             EXPECT_EQ(w.messageText()->toPlainText(), "Pick a colour, please");
                             QStringList items;
                             for (int i = 0; i < w.list()->count(); ++i)
                                 items << w.list()->itemText(i);
                             EXPECT_EQ(items, QStringList({"Red", "Blue&#044;Green"}));
                             EXPECT_EQ(w.windowTitle(), "Colours");
                             // Return before any item is chosen reports "[No Selection]".
                             QTest::keyClick(w.list(), Qt::Key_Return);
                         });
    EXPECT_EQ(ShowInputDialog(request, "Colours", "List"), "[No Selection]");
    answer<frmInputList>([](frmInputList& w) { return w.list(); },
                         [](frmInputList& w) {
                             // From the unchosen start, two Down presses reach the second item.
                             QTest::keyClick(w.list(), Qt::Key_Down);
                             QTest::keyClick(w.list(), Qt::Key_Down);
                             QTest::keyClick(w.list(), Qt::Key_Return);
                         });
    EXPECT_EQ(ShowInputDialog(request, "Colours", "List"), "Blue&#044;Green");
}

// Focuses each toggle and presses Space, as a keyboard user would; the order of the list is the
// order of the presses.
void pressToggles(frmInputOrder& w, std::initializer_list<int> order) {
    for (int i : order) {
        w.toggle(i)->setFocus();
        QTest::keyClick(w.toggle(i), Qt::Key_Space);
    }
}

// Space clicks the focused button.
void pressOk(QPushButton* ok) {
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Space);
}

TEST_F(InputDialogs, OrderedListNumbersThePressesAndRefusesNothing) {
    const auto first = [](frmInputOrder& w) -> QWidget* { return w.toggle(0); };
    // OK with nothing pressed is refused with a message, and then the window opens again.
    answer<frmInputOrder>(first, [](frmInputOrder& w) { pressOk(w.okButton()); });
    acknowledge();
    answer<frmInputOrder>(first, [](frmInputOrder& w) {
        EXPECT_EQ(w.messageText()->toPlainText(), "Put them in order&#044; oldest first");
        EXPECT_EQ(w.toggle(2)->text(), "Rome, Italy");
        EXPECT_TRUE(w.toggle(3)->isHidden());
        // Three entries: two visible buttons beyond the first add 390 twips each.
        EXPECT_EQ(w.height(), twipsToPixels(2800 + 2 * 390 - 405));
        // Rome is pressed first, so it is labelled 1, then Athens 2 and Cairo 3; a pressed toggle
        // is disabled.
        pressToggles(w, {2, 0, 1});
        EXPECT_EQ(w.orderLabel(2)->text(), "1");
        EXPECT_EQ(w.orderLabel(0)->text(), "2");
        EXPECT_EQ(w.orderLabel(1)->text(), "3");
        EXPECT_FALSE(w.toggle(2)->isEnabled());
        pressOk(w.okButton());
    });
    // The result gives each entry's 1-based number in the order pressed, each after a space:
    // toggles 2, 0, 1 give " 3 1 2".
    EXPECT_EQ(ShowInputDialog("Put them in order&#044; oldest first, Athens, Cairo, Rome&#044; "
                              "Italy\r\n",
                              "Order", "Order"),
              " 3 1 2");
    EXPECT_EQ(refusals,
              QStringList({"Invalid Selection: Nothing was selected. Please try again."}));
}

TEST_F(InputDialogs, OrderedListResetStartsAgainAndExtraEntriesAreLeftOut) {
    // Eleven entries but nine toggles, so j and k are dropped. Reset clears the labels, re-enables
    // and unchecks the toggles and forgets the earlier presses. Only 8 and 1 count, giving " 9 2".
    answer<frmInputOrder>([](frmInputOrder& w) { return w.toggle(0); },
                          [](frmInputOrder& w) {
                              EXPECT_FALSE(w.toggle(8)->isHidden());
                              EXPECT_EQ(w.toggle(8)->text(), "i");
                              pressToggles(w, {4, 0});
                              pressOk(w.resetButton());
                              EXPECT_TRUE(w.orderLabel(4)->text().isEmpty());
                              EXPECT_TRUE(w.toggle(4)->isEnabled());
                              EXPECT_FALSE(w.toggle(4)->isChecked());
                              pressToggles(w, {8, 1});
                              pressOk(w.okButton());
                          });
    ::testing::internal::CaptureStderr();
    const QString order = ShowInputDialog("Order, a, b, c, d, e, f, g, h, i, j, k", "", "Order");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(order, " 9 2");
    // The dropped entries are reported on stderr with both counts.
    EXPECT_NE(err.find("only the first 9 of 11 entries"), std::string::npos);
}

TEST_F(InputDialogs, DocumentInputIsCaptionedWithTheRequestAndRefusesNothing) {
    const auto first = [](frmInputDoc& w) -> QWidget* { return w.entry(); };
    // The window's title is the request itself; the caption argument "ignored" plays no part.
    answer<frmInputDoc>(first, [](frmInputDoc& w) {
        EXPECT_EQ(w.windowTitle(), "Describe your project");
        // Escape sends back an empty entry, which is refused with "Nothing was entered".
        QTest::keyClick(w.entry(), Qt::Key_Escape);
    });
    acknowledge();
    answer<frmInputDoc>(first, [](frmInputDoc& w) {
        QTest::keyClicks(w.entry(), "line one");
        QTest::keyClick(w.entry(), Qt::Key_Return);
        QTest::keyClicks(w.entry(), "two");
        // Plain Return adds a line, while Ctrl+Return accepts the text, which comes back with CRLF
        // line endings.
        QTest::keyClick(w.entry(), Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_EQ(ShowInputDialog("Describe your project", "ignored", "Doc"), "line one\r\ntwo");
    EXPECT_EQ(refusals, QStringList({"Invalid Entry: Nothing was entered. Please try again."}));
}

TEST_F(InputDialogs, PromptAnswersYesOnlyForYesAndEscIsNo) {
    // The three answers are used in turn: Return on Yes gives true, Escape gives false, and Space
    // on No gives false.
    answer<frmQuestion>([](frmQuestion& w) { return w.yesButton(); },
                        [](frmQuestion& w) { QTest::keyClick(w.yesButton(), Qt::Key_Return); });
    answer<frmQuestion>([](frmQuestion& w) { return w.yesButton(); },
                        [](frmQuestion& w) { QTest::keyClick(w.yesButton(), Qt::Key_Escape); });
    answer<frmQuestion>([](frmQuestion& w) { return w.yesButton(); },
                        [](frmQuestion& w) { QTest::keyClick(w.noButton(), Qt::Key_Space); });
    EXPECT_TRUE(AskYesNo("End the test?", "End"));
    EXPECT_FALSE(AskYesNo("End the test?", "End"));
    EXPECT_FALSE(AskYesNo("End the test?", "End"));
}

// Each case gives the window kind, the title argument, the script's default caption and the title
// expected on screen.
struct CaptionCase {
    const char* kind; // "message", "prompt", "input"
    QString title;
    QString defaultCaption;
    QString shown;
};

TEST_F(InputDialogs, CaptionsOnActivation) {
    // A prompt shows the default caption whenever one is set. A message or input box shows its own
    // title and falls back to the default only when the title is empty.
    const CaptionCase cases[] = {
        {"prompt", "End", "", "End"},           {"prompt", "End", "My Test", "My Test"},
        {"message", "Note", "My Test", "Note"}, {"message", "", "My Test", "My Test"},
        {"input", "", "My Test", "My Test"},    {"input", "Name", "My Test", "Name"},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.title.toStdString());
        script::scriptState().msgBoxDefaultCaption = c.defaultCaption;
        QString shown;
        answerer.then([&shown](QWidget* w) {
            shown = w->windowTitle();
            // Escape on the focused widget closes any of the three kinds, so one answer serves
            // every case.
            QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
        });
        const QString kind = QLatin1String(c.kind);
        if (kind == "prompt")
            AskYesNo("Sure?", c.title);
        else if (kind == "message")
            ShowMessage("Hello", c.title);
        else
            ShowInputDialog("Name?", c.title, "String");
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(InputDialogs, MessageBoxKeepsItsTextAndTheMessageCannotBeEdited) {
    answer<frmaMsgBox>([](frmaMsgBox& w) { return w.okButton(); },
                       [](frmaMsgBox& w) {
                           // A click on the message leaves the focus on OK, and the keys typed
                           // next leave the text unchanged.
                           QTest::mouseClick(w.messageText()->viewport(), Qt::LeftButton);
                           EXPECT_EQ(w.focusWidget(), w.okButton());
                           QTest::keyClicks(w.messageText(), "xyz");
                           EXPECT_EQ(w.messageText()->toPlainText(), "Saved.");
                           QTest::keyClick(w.okButton(), Qt::Key_Escape);
                       });
    ShowMessage("Saved.", "Files");
    // Showing a message stores its text in the script state and plays msg.wav.
    EXPECT_EQ(script::scriptState().messageBoxText, "Saved.");
    EXPECT_EQ(sounds.played, QStringList({"msg.wav"}));
}

TEST_F(InputDialogs, WindowsRaiseTheirEventsAndScriptsTakeOk) {
    RecordingEvents events;
    // While a handler with this name takes OK over, Return does not close the window.
    events.takeOver = {"input_cmdok_click"};
    answer<frmInput>([](frmInput& w) { return w.entry(); },
                     [&events](frmInput& w) {
                         QTest::keyClicks(w.entry(), "a");
                         QTest::keyClick(w.entry(), Qt::Key_Return);
                         EXPECT_TRUE(w.isVisible()) << "the script took OK over";
                         // With the takeover cleared, the second Return closes the window and the
                         // entry is returned.
                         events.takeOver.clear();
                         QTest::keyClick(w.entry(), Qt::Key_Return);
                     });
    EXPECT_EQ(ShowInputDialog("Name?", "Name", "String"), "a");
    EXPECT_EQ(events.handlers.filter("input_load").size(), 1);
    // A single typed character raises one change event; both OK presses raise the click event.
    EXPECT_EQ(events.handlers.filter("input_text1_change").size(), 1);
    EXPECT_EQ(events.handlers.filter("input_cmdok_click").size(), 2);
}

TEST_F(InputDialogs, UnattendedDialogsNeverWait) {
    // With false, no window is shown and nothing waits. Yes/no answers false, inputs, including
    // Order, come back empty, and the message text is still stored. Whatever the calls write to
    // stderr is captured and discarded.
    InputDialogDriver unattended(QStringLiteral("/tmp/"), false);
    setMessagePresenter(&unattended);
    ::testing::internal::CaptureStderr();
    ShowMessage("Done.", "Note");
    const bool yes = AskYesNo("Sure?", "End");
    const QString number = ShowInputDialog("How many?", "Count", "Integer");
    const QString order = ShowInputDialog("Order, a, b", "", "Order");
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(yes);
    EXPECT_TRUE(number.isEmpty());
    EXPECT_TRUE(order.isEmpty());
    EXPECT_EQ(script::scriptState().messageBoxText, "Done.");
    EXPECT_EQ(answerer.handled(), 0);
    // Puts the fixture's driver back before unattended is destroyed at the end of the test body.
    setMessagePresenter(&driver);
}

// Layouts after a resize (twips, 15 per pixel): spot checks of the offered layouts.
TEST_F(InputDialogs, ResizeLayouts) {
    frmInputDoc doc(QString{});
    // At 9000 by 6000 twips, OK is 1215 by 375 and sits 120 from the right and 135 from the
    // bottom. The entry is inset 120 on three sides and ends 120 above OK: its bottom is at 5370,
    // and OK's top is at 5490.
    doc.resize(twipsToPixels(9000), twipsToPixels(6000));
    doc.show();
    EXPECT_EQ(doc.entry()->geometry(), twipsRect(120, 120, 9000 - 240, 6000 - 135 - 375 - 240));
    EXPECT_EQ(doc.okButton()->geometry(),
              twipsRect(9000 - 120 - 1215, 6000 - 135 - 375, 1215, 375));

    frmQuestion prompt(QString{});
    prompt.show();
    // Yes and No sit 30 twips either side of the middle, 60 apart.
    const int middle = prompt.width() / 2;
    EXPECT_EQ(prompt.yesButton()->geometry().right() + 1, middle - twipsToPixels(30));
    EXPECT_EQ(prompt.noButton()->geometry().left(), middle + twipsToPixels(30));

    // The ordered list: OK 540 twips above the outer bottom and 300 from the outer right edge,
    // Reset 90 left of OK, the toggle buttons reaching the message's right edge.
    frmInputOrder order(QString{});
    order.setEntries({"a", "b"});
    order.show();
    // The test takes the outer size as the client size plus 90 twips across and 405 down.
    const int outerWidth = pixelsToTwips(order.width()) + 90;
    const int outerHeight = pixelsToTwips(order.height()) + 405;
    // Two entries add one 390-twip button step: 2800 + 390 - 405 = 2785 twips.
    EXPECT_EQ(order.height(), twipsToPixels(2800 + 390 - 405));
    EXPECT_EQ(order.okButton()->geometry(),
              twipsRect(outerWidth - 300 - 1215, outerHeight - 540 - 375, 1215, 375));
    EXPECT_EQ(order.resetButton()->geometry().right() + 1,
              order.okButton()->geometry().left() - twipsToPixels(90));
    EXPECT_EQ(order.toggle(1)->geometry().right(), order.messageText()->geometry().right());

    RecordingEvents events;
    // While the script takes the resize over, the entry keeps its geometry.
    events.takeOver = {"inputdoc_resize"};
    const QRect before = doc.entry()->geometry();
    doc.resize(twipsToPixels(7000), twipsToPixels(5000));
    // Delivers the pending resize event before the geometry is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(doc.entry()->geometry(), before) << "the script took the layout over";
    EXPECT_TRUE(events.handlers.contains("inputdoc_resize"));
}

} // namespace
} // namespace velmora::testing
