/*
 * These tests cover two parts of section handling. runSections scans a list of lines for sections
 * headed by a name, passes each body and closing line to the executor, and stops at a line limit
 * or when a callback asks it to. The section-line helpers arrange option captions by a shuffle
 * order, apply special lines only inside their own section, and fill the display extras of the
 * shared script state.
 */
#include "script/section_lines.h"
#include "script/section_runner.h"
#include "script_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora::script;
using velmora::script::testing::RecordingExecutor;

// section.lines points at the caller's list, so the list must outlive the call. The return value
// is the number of sections that ran.
int run(const QStringList& lines, const QString& name, RecordingExecutor& executor,
        int limit = 100) {
    SectionRun section;
    section.lines = &lines;
    section.limit = limit;
    return runSections(name, section, executor);
}

TEST(SectionRunner, EverySectionOfTheNameRunsInOrderWithItsClosingLine) {
    RecordingExecutor executor;
    // Headers and closing lines match after trimming and in any case. Lines outside a section of
    // the name, "other" included, never reach the executor.
    const QStringList lines = {"  OnView ", "one",    "end ONVIEW  ", "other",
                               "end other", "onview", "two",          "end onview"};
    EXPECT_EQ(run(lines, "onview", executor), 2);
    // The header itself is not executed, but the closing line is, in its trimmed form.
    EXPECT_EQ(executor.lines, QStringList({"one", "end ONVIEW", "two", "end onview"}));
}

TEST(SectionRunner, AnUnclosedSectionEndsAtTheLimit) {
    RecordingExecutor executor;
    const QStringList lines = {"onview", "message Hello", "NA", "NA"};
    // With limit 3 only the first three lines are scanned. The last "NA" never runs, and the
    // unclosed section counts once.
    EXPECT_EQ(run(lines, "onview", executor, 3), 1);
    EXPECT_EQ(executor.lines, QStringList({"message Hello", "NA"}));
}

TEST(SectionRunner, NavigationStopsTheSectionButNotTheScan) {
    RecordingExecutor executor;
    const QStringList lines = {"onview", "click next", "skipped",   "end onview",
                               "onview", "second",     "end onview"};
    SectionRun section;
    section.lines = &lines;
    section.limit = int(lines.size());
    // Checked after each executed line. Once navigation is pending, the rest of the section, its
    // closing line included, is skipped, and the scan goes on to the next header.
    section.stopAfterLine = [] { return scriptState().pendingNavigation != Navigation::None; };
    // Resets the pending navigation, so the second section runs to its end.
    section.specialLine = [](const QString&) {
        scriptState().pendingNavigation = Navigation::None;
    };
    runSections("onview", section, executor);
    EXPECT_EQ(executor.lines, QStringList({"click next", "second", "end onview"}));
}

TEST(SectionLines, ShuffledOptionCaptionsFollowTheArrangementAndCloseUp) {
    // Captions are trimmed and "&#044;" becomes a comma. Without shuffling they keep their order.
    EXPECT_EQ(optionCaptions(" a , b&#044;c ", false, {1, 2, 3, 4, 5, 6, 7, 8, 9}),
              QStringList({"a", "b,c"}));
    // item 0 goes to option P(1) - 1 = 8, item 1 to P(2) - 1 = 2, then the gaps close.
    EXPECT_EQ(optionCaptions("a,b", true, {9, 3, 1, 2, 4, 5, 6, 7, 8}), QStringList({"b", "a"}));
    // There are only nine options, so a tenth item is dropped.
    EXPECT_EQ(optionCaptions("1,2,3,4,5,6,7,8,9,10", false, {1, 2, 3, 4, 5, 6, 7, 8, 9}).size(), 9);
    // On the places of the random arrangement, then closed up so the items fill the first options.
    const std::array<int, 9> order{7, 2, 9, 1, 3, 4, 5, 6, 8};
    // Item 0 "red" goes to option 7 - 1 = 6, "green" to 1 and "blue" to 8. Closing up in option
    // order then gives green, red, blue.
    EXPECT_EQ(optionCaptions("red,green,blue", true, order), QStringList({"green", "red", "blue"}));
    // The reversed order puts red at 8, green at 7 and blue at 6, so the list reads blue, green,
    // red.
    EXPECT_EQ(optionCaptions("red,green,blue", true, {9, 8, 7, 6, 5, 4, 3, 2, 1}),
              QStringList({"blue", "green", "red"}));
    // With nine places, "j" is dropped. d lands at 0, b at 1, e to h at 2 to 5, a at 6, i at 7 and
    // c at 8.
    EXPECT_EQ(optionCaptions("a,b,c,d,e,f,g,h,i,j", true, order),
              QStringList({"d", "b", "e", "f", "g", "h", "a", "i", "c"}));
}

TEST(SectionLines, PackageSpecialLinesSetTheirStateOnlyInTheirSection) {
    velmora::script::testing::resetScriptState();
    // Expanded text comes out upper-cased, which shows which arguments are expanded: captions are,
    // but the explanation and exhibit captions are not.
    RecordingExecutor executor; // expands to upper case
    struct Case {
        const char* section;
        const char* line;
        std::function<bool()> check;
    } cases[] = {
        {"onstart", "Correct.Caption Well done",
         [] { return scriptState().correctCaption == "WELL DONE"; }},
        {"onstart", "instructions.caption Read",
         [] { return scriptState().instructionsCaption == "READ"; }},
        {"onstart", "interface.background OFF", [] { return scriptState().backgroundOff; }},
        {"onstart", "interface.style 3d", [] { return scriptState().threeDStyle; }},
        {"onshowhelp", "defaulthelp off", [] { return scriptState().suppressHelp; }},
        {"onshowexplanation", "caption Why",
         [] { return scriptState().explanationCaption == "Why"; }},
        {"onshowexhibit", "buttoncaption Done",
         [] { return scriptState().exhibitCloseCaption == "Done"; }},
        {"onshowreport", "reporttext ok", [] { return scriptState().customReportText == " OK"; }},
        {"main_resize", "defaultresponse off", [] { return !scriptState().handlerDefault; }},
    };
    for (const Case& c : cases) {
        // The same line under "onend" must leave the state unchanged before its own section sets
        // it.
        applyPackageSpecialLine("onend", c.line, executor);
        EXPECT_FALSE(c.check()) << c.line;
        applyPackageSpecialLine(c.section, c.line, executor);
        EXPECT_TRUE(c.check()) << c.line;
    }
    // bg_eventtimer sections are capped at 2000 lines; other names keep the limit they are given.
    EXPECT_EQ(packageSectionLimit("bg_eventtimer", 5000), 2000);
    EXPECT_EQ(packageSectionLimit("bg_load", 5000), 5000);
}

TEST(SectionLines, DisplayLinesFillTheDisplayExtras) {
    velmora::script::testing::resetScriptState();
    RecordingExecutor executor;
    // Inline images accumulate in order. The first showlist item is the width in pixels; the
    // remaining items are expanded and "&#044;" is decoded.
    for (const char* line : {"inlineimage a.gif", "inlineimage b.gif", "showbutton See it",
                             "showlist 120,x,y&#044;z", "showoption one,two"})
        applyQuestionSpecialLine("ondisplay", line, executor);
    const DisplayExtras& d = scriptState().display;
    EXPECT_EQ(d.inlineImages, QStringList({"a.gif", "b.gif"}));
    EXPECT_TRUE(d.showButton);
    EXPECT_EQ(d.buttonCaption, "See it");
    EXPECT_EQ(d.listWidthPixels, 120);
    EXPECT_EQ(d.listItems, QStringList({"X", "Y,Z"}));
    EXPECT_EQ(d.optionCaptions, QStringList({"ONE", "TWO"}));
}

} // namespace
