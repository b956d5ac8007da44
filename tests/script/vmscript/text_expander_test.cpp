/*
 * Checks TextExpander through the ExpansionTest fixture. Each case expands one text against set
 * client values, numbered text and numeric slots, and the session store, then compares the result
 * exactly. The parameterised suites cover names, slots, functions and malformed input. The single
 * tests cover expansion modes, declared names, random numbers, dialog forms, student values that
 * must not be scanned again, very large inputs and the record store. Stores are process-wide, so
 * each test that fills one clears it again.
 */
#include "data/text_helpers.h"
#include "expansion_fixture.h"
#include "platform/messages.h"
#include "script/stores/script_stores.h"
#include "script/vmscript/text_encoders.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace velmora::script::vms::testing {
namespace {

// One expansion case: the input text and the exact text the expander must give for it, both read
// as UTF-8.
struct Case {
    const char* text;
    const char* expanded;
};

// Fixture for the parameterised suites, so every case sees the same values set in SetUp.
class ExpandCases : public ExpansionTest, public ::testing::WithParamInterface<Case> {
protected:
    // Slots 3, 4 and 5 form a chain: slot 3 names slot 4 and slot 5 names slot 3. The Slots suite
    // uses it to show that a higher slot expands in the same step while a lower one stays.
    void SetUp() override {
        values.set(ClientValue::Score, "7.5");
        values.set(ClientValue::PassingScore, "70");
        values.set(ClientValue::ScoreSystem, "100");
        // TestName holds a name so the Names suite can show an author's value expanding again.
        // ScreenWidth keeps its leading space, and " 800" comes back untrimmed.
        values.set(ClientValue::TestName, "Quiz $SCORE");
        values.set(ClientValue::MissedXml, "<missed/>");
        values.set(ClientValue::MissedText, "missed text");
        values.set(ClientValue::ScreenWidth, " 800");
        values.set(ClientValue::MailServer, "smtp.example");
        // Slot 1 holds two names. In normal mode only the second, $PASSINGSCORE, expands, giving
        // "$SCORE is 70".
        state.setTextSlot(1, "$SCORE is $PASSINGSCORE");
        state.setNumericSlot(2, 2.5);
        state.setTextSlot(3, "%S4%");
        state.setTextSlot(4, "four");
        state.setTextSlot(5, "%S3%");
        // The session store is shared across tests, so TearDown clears these keys. Key n holds a
        // name, which shows a call-form result being expanded again: "$_session(n)|" gives "7.5|".
        stores::scriptStores().session.set("k", "v");
        stores::scriptStores().session.set("n", "$SCORE");
    }
    void TearDown() override { stores::scriptStores().session.clear(); }
};

// Each instantiated case runs this one comparison.
TEST_P(ExpandCases, GivesTheScanResult) {
    EXPECT_EQ(expand(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().expanded));
}

// Names are matched without regard to case ($score gives 7.5), and control codes such as [BR]
// become CR LF. The "Error 448" text is removed only where spelled with a capital E: "xError 448y
// error 448" gives "xy error 448".
INSTANTIATE_TEST_SUITE_P(
    Names, ExpandCases,
    ::testing::Values(Case{"$SCORE", "7.5"}, Case{"Score: $score!", "Score: 7.5!"},
                      // A family prefix whose members do not match leaves the text.
                      Case{"$SCORE.FOO $_var.nothing(x)", "$SCORE.FOO $_var.nothing(x)"},
                      Case{"$Q.MISSED.XML|$Q.MISSED", "<missed/>|missed text"},
                      Case{"$Q.CHOICE.c $Q.GETINDEX", "choice C 9999"},
                      // An author's value is scanned again from its second character.
                      Case{"$TEST.NAME", "Quiz 7.5"}, Case{"$SCREEN.WIDTH", " 800"},
                      Case{"%SMTP% email.getsmtp", "smtp.example smtp.example"},
                      Case{"SESSION.SCOREBYCATEGORY(Math)x", "cat[Math]x"},
                      Case{"a[BR]b[tab]c[SPC]d", "a\r\nb\tc d"},
                      Case{"xError 448y error 448", "xy error 448"}));

// %Sn% gives text slot n and %Vn% numeric slot n, so 2.5 prints as "2.5". A leading zero or a
// missing closing % leaves the reference as written.
INSTANTIATE_TEST_SUITE_P(Slots, ExpandCases,
                         ::testing::Values(
                             // Normal mode: the value's first name stays, later names expand.
                             Case{"%S1%", "$SCORE is 70"}, Case{"%V2%+%V2%", "2.5+2.5"},
                             // SlotCount 9: slot 10 stays.
                             Case{"%S10% %V10%", "%S10% %V10%"},
                             // Ascending numbers are replaced within one step, a lower one is not.
                             Case{"%S3%", "four"}, Case{"%S5%", "%S3%"},
                             Case{"%V02% %V2", "%V02% %V2"}));

// Positions are counted from 1: locate finds "ll" in "hello" at 3, and substring(abcdef, 2, 3)
// gives "bcd". Arguments are not trimmed, so length("abc ") is 4. The first case shows the
// argument list runs to the text's last ")", so toupper gets "a) b (c". A missing count or a
// non-numeric position gives an empty result.
INSTANTIATE_TEST_SUITE_P(
    Functions, ExpandCases,
    ::testing::Values(
        Case{"$string.toupper(a) b (c)", "A) B (C"},
        Case{"$string.append(\"x \" & $SCORE) $SCORE", "x 7.5 $SCORE"},
        Case{"$string.toxml(a<b, Name)", "<name>a&lt;b</name>\r\n"},
        Case{"$string.left(abc, 5)|", "abc|"}, Case{"$string.right(abcdef, 2)", "ef"},
        Case{"$string.replace(a-b-c, -, [empty])", "abc"},
        Case{"$string.replace(a-b, -, [br])", "a\r\nb"}, Case{"$string.locate(hello, ll)", "3"},
        Case{"$string.substring(abcdef, 2, 3)", "bcd"}, Case{"$string.length(abc )", "4"},
        Case{"$string.trim(  a b  )", "a b"}, Case{"$string.tohtml(a[BR]b)", "a<br>b"},
        Case{"$string.charcode(A)", "65"}, Case{"$string.fromcharcode(128)", "\u20ac"},
        Case{"$string.urlencode(a b)", "a%20b"}, Case{"$string.left(abc)", ""},
        Case{"$string.substring(abc, x, 1)", ""},
        // Nested calls: the outer argument runs to the last ")".
        Case{"$string.toupper($string.trim( ab ))", "AB"},
        // Call form: two calls back to back; a result is expanded again but not scanned again.
        Case{"$_session(k)$_session(k)", "vv"}, Case{"$_session(n)|", "7.5|"},
        Case{"$_session.isset(k) $_session.isset(z) $_session.getcount", "TRUE FALSE 2"},
        Case{"$_array.count($a) $_array.join($a[], -)", "0 "},
        Case{"$_util.getmonth(12/25/2020) $_util.getyear(2020-03-04) $_util.gethour(10:15:30)",
             "12 2020 10"},
        Case{"$score.percent $score.round.zero $score.decimal", "8 8 7.5"},
        Case{"$score.required/$score.system", "70/100"}));

// Unclosed calls, partial names, a bare $ and empty text all come back unchanged instead of
// failing.
INSTANTIATE_TEST_SUITE_P(BadInput, ExpandCases,
                         ::testing::Values(Case{"$_session(abc", "$_session(abc"},
                                           Case{"$string.trim(abc", "$string.trim(abc"},
                                           Case{"RANDOM(5", "RANDOM(5"}, Case{"$Q.NUMB", "$Q.NUMB"},
                                           Case{"SESSION.SCOREBYCATEGORY(",
                                                "SESSION.SCOREBYCATEGORY("},
                                           Case{"$", "$"}, Case{"", ""}));

// None mode leaves control codes as written too, not only names.
TEST_F(ExpansionTest, ModeNoneLeavesEverything) {
    state.mode = ExpansionMode::None;
    EXPECT_EQ(expand("[BR]$SCORE"), "[BR]$SCORE");
}

// Here the first name in a slot's value expands as well, unlike the "$SCORE is 70" case in normal
// mode, and the numeric 3 prints without decimals.
TEST_F(ExpansionTest, RecursiveModeExpandsTheWholeSlotValue) {
    values.set(ClientValue::Score, "7.5");
    state.setTextSlot(1, "$SCORE!");
    state.setNumericSlot(2, 3);
    state.mode = ExpansionMode::Recursive;
    EXPECT_EQ(expand("%S1% %V2%"), "7.5! 3");
}

// Declared names are numbered from 10 upward, with text and numeric counted separately, and
// slotCount follows the highest. $a was declared first and matches the start of "$ab", so that
// word gives "A" plus the left-over "b".
TEST_F(ExpansionTest, DeclaredNamesBecomeSlotReferencesEarlierPrefixWins) {
    EXPECT_EQ(state.declareTextName("$a"), 10);
    EXPECT_EQ(state.declareTextName("$ab"), 11);
    EXPECT_EQ(state.declareNumericName("#n"), 10);
    EXPECT_EQ(state.slotCount, 11);
    state.setTextSlot(10, "A");
    state.setTextSlot(11, "B");
    state.setNumericSlot(10, 4);
    EXPECT_EQ(expand("$ab $a #n"), "Ab A 4");
}

// A slot count above 999 still stops at 999: slot 999 expands and %S1000% stays as written.
TEST_F(ExpansionTest, SlotCountBeyondTheSlotsStopsAt999) {
    state.setSlotCount(5000);
    state.setTextSlot(999, "last");
    EXPECT_EQ(expand("%S999% %S1000%"), "last %S1000%");
}

// The one character after the ")" is dropped along with the call. The 40 runs give an out-of-range
// result a chance to show.
TEST_F(ExpansionTest, RandomGivesOneToNAndEatsTheNextCharacter) {
    const QRegularExpression shape("^[1-6] \\|$");
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(shape.match(expand("RANDOM(6)x|")).hasMatch());
}

// Queued answers are used one per expansion. The form must open the text, and what follows it
// becomes the prompt. Score is unset in this fixture, so the popup's prompt "P $SCORE" is asked as
// "P ". An empty answer to $YES.NO gives "NO".
TEST_F(ExpansionTest, WholeTextFormsReplaceTheTextByTheAnswer) {
    dialogs.answers = {"42", "yes", "6", ""};
    EXPECT_EQ(expand("%INPUTV% How many?"), "42");
    EXPECT_EQ(expand("INPUT.YESORNO Go on?"), "YES");
    EXPECT_EQ(expand("input.usingsystempopup T,P $SCORE,_vms.MsgStyle.Question,"
                     "_vms.MsgButtons.YesNoCancel"),
              "_vms.MsgRetVal.Yes");
    EXPECT_EQ(expand("$YES.NO Sure?"), "NO");
    EXPECT_EQ(dialogs.asked, QStringList({"Integer|How many?|default", "yesno|Go on?",
                                          "box|T|P |35", "yesno|Sure?"}));
}

// The default dialogs send the picture kinds to the client's input dialog driver.
TEST_F(ExpansionTest, PictureFormsReachTheInputDialogs) {
    // Records each input-dialog kind with its message. HotSpot gets a different answer from the
    // other kinds, so each result shows which kind was asked.
    struct Presenter final : MessagePresenter {
        QStringList asked;
        void showMessage(const QString&, const QString&) override {}
        bool askYesNo(const QString&, const QString&) override { return false; }
        QString showInputDialog(const QString& message, const QString&,
                                const QString& kind) override {
            asked << kind + "|" + message;
            return kind == "HotSpot" ? QString("On the Mark") : QString("Correct Positions");
        }
    } presenter;
    // The presenter is global, so the previous one is kept and set back after the three
    // expansions.
    MessagePresenter* previous = setMessagePresenter(&presenter);
    DefaultInputDialogs defaults;
    TextExpander expander(state, values, defaults);
    // The hotspot arguments are expanded before the dialog gets them: the first recorded message
    // holds map.png, not %S1%.
    state.setTextSlot(1, "map.png");
    EXPECT_EQ(expander.ExpandText("%HOTSPOT% %S1%,1500,750,900,900"), "On the Mark");
    EXPECT_EQ(expander.ExpandText("input.hotspot map.png,0,0,1,1"), "On the Mark");
    EXPECT_EQ(expander.ExpandText("input.draganddrop bg.png,10,a.png,1,2,3,4"),
              "Correct Positions");
    setMessagePresenter(previous);
    EXPECT_EQ(presenter.asked,
              QStringList({"HotSpot|map.png,1500,750,900,900", "HotSpot|map.png,0,0,1,1",
                           "DragAndDrop|bg.png,10,a.png,1,2,3,4"}));
}

// A dialog form placed later in the text stays as written, and no dialog is asked.
TEST_F(ExpansionTest, FormsThatAreNotAtTheStartStay) {
    EXPECT_EQ(expand("x %INPUT% y $YES.NO"), "x %INPUT% y $YES.NO");
    EXPECT_TRUE(dialogs.asked.isEmpty());
}

// Values from the student are inserted as they are: nothing in them runs.
TEST_F(ExpansionTest, StudentValuesAreNotScannedAgain) {
    values.set(ClientValue::ListText, "$_system.getclipboard [BR]");
    values.set(ClientValue::OptionSelected, "%S1%");
    values.set(ClientValue::QuestionStudentAnswer, "$score");
    values.set(ClientValue::Score, "7.5");
    state.setTextSlot(1, "one");
    EXPECT_EQ(expand("$LIST.TEXT|$OPTION.SELECTED|$Q.STUDENTANSWER"),
              "$_system.getclipboard [BR]|%S1%|$score");
    EXPECT_FALSE(values.wasRead(ClientValue::Clipboard));
    // Through a function: the result that holds a student value is not scanned again.
    EXPECT_EQ(expand("$string.toupper($Q.STUDENTANSWER)"), "$SCORE");
    // An author's text around it still expands.
    EXPECT_EQ(expand("$score $string.trim($LIST.TEXT) "), "7.5 $_system.getclipboard [BR] ");
}

// The answer holds a form and a name, yet only one dialog is asked and the answer comes back as
// typed. Posted form fields behave the same in both call forms. The form store is shared, so it is
// cleared at the end.
TEST_F(ExpansionTest, DialogAnswersAndPostedFieldsAreNotScannedAgain) {
    dialogs.answers = {"%INPUT% again $SCORE"};
    EXPECT_EQ(expand("%INPUT% Name?"), "%INPUT% again $SCORE");
    EXPECT_EQ(dialogs.asked.size(), 1);
    stores::scriptStores().form.set("f", "$SCORE");
    EXPECT_EQ(expand("$_form(f)|$_form.getvalue(f)"), "$SCORE|$SCORE");
    stores::scriptStores().form.clear();
}

// 200 nested calls must unwind to "x". A megabyte of repeated unclosed constructs must finish and
// give some text.
TEST_F(ExpansionTest, DeepNestingAndHugeTextsEnd) {
    QString nested = "x";
    for (int i = 0; i < 200; ++i)
        nested = "$string.trim(" + nested + ")";
    EXPECT_EQ(expand(nested), "x");
    QString big;
    while (big.size() < 1'000'000)
        big += "$SCORE %V1% [BR] $_session(k RANDOM( $string.x(";
    EXPECT_FALSE(expand(big).isEmpty());
}

// A slot that refers to itself twice grows on each recursive pass. The expander gives up and
// returns the input unchanged rather than a partial result.
TEST_F(ExpansionTest, RunawayRecursionGivesTheTextUnchanged) {
    state.mode = ExpansionMode::Recursive;
    state.setTextSlot(1, "%S1%%S1%");
    EXPECT_EQ(expand("a %S1%"), "a %S1%");
}

// U+20AC encodes as the single byte %80, not a UTF-8 sequence, so encoding goes through a
// single-byte code page. Message constants inside a larger text are replaced by their numbers.
TEST(TextEncoders, UrlEncodeAndMessageConstants) {
    EXPECT_EQ(UrlEncode("a\nZ9 {"), "a%0AZ9%20%7B");
    EXPECT_EQ(UrlEncode(QString(QChar(0x20ac))), "%80");
    EXPECT_EQ(TranslateMessageConstants("_vms.MsgButtons.YesNoCancel+_vms.MsgButtons.YesNo"),
              "3+4");
}

// leadingValue reads the number at the start, skipping leading spaces and accepting an exponent.
// Text with no number gives 0.
TEST(TextEncoders, LeadingNumber) {
    EXPECT_EQ(data::leadingValue(u"12 years"), 12.0);
    EXPECT_EQ(data::leadingValue(u" 9.5"), 9.5);
    EXPECT_EQ(data::leadingValue(u"abc"), 0.0);
    EXPECT_EQ(data::leadingValue(u"-1e2x"), -100.0);
}

} // namespace
} // namespace velmora::script::vms::testing

namespace velmora::script::vms::testing {
namespace {

// Arrays are declared names with an index in brackets; the record store is a file of elements.
TEST_F(ExpansionTest, ArrayAndRecordStoreCalls) {
    // Declaration order fixes the slots: $i is text slot 10, $a[0] to $a[2] are 11 to 13, and
    // #v[0] and #v[1] are numeric slots 10 and 11.
    for (const char* name : {"$i", "$a[0]", "$a[1]", "$a[2]", "#v[0]", "#v[1]"})
        QString(name).startsWith(u'#') ? state.declareNumericName(name)
                                       : state.declareTextName(name);
    // $i holds "1", so $a[$i] picks slot 12, "y". The count is 3 and ubound is 2. #v[0] is never
    // set and joins as 0.
    state.setTextSlot(10, "1");
    for (int i = 0; i < 3; ++i)
        state.setTextSlot(11 + i, QString(QChar(u'x' + i)));
    state.setNumericSlot(11, 1.5);
    EXPECT_EQ(
        expand("$_array($a[$i]) $_array.count($a[]) $_array.ubound($a[]) $_array.join($a[],+)"),
        "y 3 2 x+y+z");
    EXPECT_EQ(expand("$_array.join(#v[],;)"), "0;1.5");

    // The record store reads name elements from a file. Its data source is reset at the end
    // because the store is shared.
    QTemporaryDir dir;
    const QString path = dir.filePath("records.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<name>Ann</name><name>Bo</name>");
    file.close();
    stores::RecordStore& records = stores::scriptStores().record;
    records.setDataSource(path);
    // Record number 0 set here reads back as 1. match(name=Bo) gives 2, the position of Bo
    // counting from 1.
    records.setRecordNumber(0);
    EXPECT_EQ(
        expand("$_var(name) $_var.getrecordcount(name) $_var.getrecordnumber $_var.match(name=Bo)"),
        "Ann 2 1 2");
    records.setDataSource({});
}

} // namespace
} // namespace velmora::script::vms::testing
