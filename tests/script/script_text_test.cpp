/*
 * These tests cover text functions that prepare script text before it runs. One swaps the
 * integrity element for a comment line, one strips precompile blocks, one expands include lines
 * through a read callback, and one renames question handlers with the question id. Others split
 * question and test script fields into lines or build the text of error boxes. All of them are
 * pure text in, text out.
 */
#include "script/script_text.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora::script;

TEST(ScriptText, IntegrityElementWithTheTitleBecomesACommentLine) {
    // The element matches only with the exact title and in lower case. It becomes a comment line
    // ending in CRLF.
    const QString text = "a<qs_integrity_tag>My Test</qs_integrity_tag>b";
    EXPECT_EQ(replaceIntegrityElement(text, "My Test"), "a'// vms v7 integrity passed\r\nb");
    // Another title, or another case, is left alone.
    EXPECT_EQ(replaceIntegrityElement(text, "Other"), text);
    EXPECT_EQ(replaceIntegrityElement("<QS_INTEGRITY_TAG>My Test</QS_INTEGRITY_TAG>", "My Test"),
              "<QS_INTEGRITY_TAG>My Test</QS_INTEGRITY_TAG>");
    // The application player has no title.
    EXPECT_EQ(replaceIntegrityElement("<qs_integrity_tag></qs_integrity_tag>", ""),
              "'// vms v7 integrity passed\r\n");
}

TEST(ScriptText, PrecompileBlockIsRemovedEverywhereItRepeats) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a<qs_precompile>x</qs_precompile>b<qs_precompile>x</qs_precompile>c", "abc"},
        {"a<QS_Precompile>x</qs_precompile>b", "ab"},
        {"a<qs_precompile>x</qs_precompile>b<qs_precompile>y</qs_precompile>c",
         "ab<qs_precompile>y</qs_precompile>c"},
        {"a<qs_precompile>never closed", "a<qs_precompile>never closed"},
        {"no block", "no block"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(removePrecompileBlock(c.in), c.out) << c.in;
}

TEST(ScriptText, IncludeLinesAreReplacedByTheFileOnceOnly) {
    QStringList asked;
    // Records each name it is asked for. Only "helpers.vbs" has content; every other name reads as
    // empty.
    const auto read = [&](const QString& name) {
        asked << name;
        return name == "helpers.vbs" ? QString("Sub help()\r\n@include other.vbs\r\nEnd Sub")
                                     : QString();
    };
    // "@include" matches in any case after leading whitespace, with or without quotes around the
    // name. A line starting with a comment mark is not an include.
    const QString text = "x = 1\r\n\t@INCLUDE \"helpers.vbs\"\r\n @include helpers.vbs\r\n"
                         "\t' @include not at the start\r\n@include missing.vbs";
    // Each include line, together with its line end, becomes the file text plus CRLF. The missing
    // file at the end therefore leaves a bare CRLF. Included text is not expanded again, so
    // other.vbs is never read.
    EXPECT_EQ(expandIncludes(text, read), "x = 1\r\nSub help()\r\n@include other.vbs\r\nEnd Sub\r\n"
                                          "Sub help()\r\n@include other.vbs\r\nEnd Sub\r\n"
                                          "\t' @include not at the start\r\n\r\n");
    // helpers.vbs is read once for each line that includes it.
    EXPECT_EQ(asked, QStringList({"helpers.vbs", "helpers.vbs", "missing.vbs"}));
}

TEST(ScriptText, QuestionHandlersGetTheQuestionIdEverywhere) {
    // Handler names match in any case anywhere, even inside identifiers and strings. Each takes
    // its canonical case plus "_" and the id: "myoncorrectcount" becomes "myOnCorrect_A7count".
    EXPECT_EQ(questionHandlerScript("Sub OnCorrect()\r\nmyoncorrectcount = 1\r\nEnd Sub", "A7"),
              "Sub OnCorrect_A7()\r\nmyOnCorrect_A7count = 1\r\nEnd Sub");
    EXPECT_EQ(questionHandlerScript("sub ONVIEW : s = \"onview\" : end sub", "Q5"),
              "sub OnView_Q5 : s = \"OnView_Q5\" : end sub");
    EXPECT_EQ(questionHandlerScript("onincorrect ondisplay onbuttonpress onclicklist "
                                    "onclickoption onshowanswers",
                                    "9"),
              "OnIncorrect_9 OnDisplay_9 OnButtonPress_9 OnClickList_9 OnClickOption_9 "
              "OnShowAnswers_9");
    // The precompile block is removed before renaming, so the "onview" inside it leaves no trace.
    EXPECT_EQ(questionHandlerScript("<qs_precompile>onview</qs_precompile>x", "1"), "x");
}

TEST(ScriptText, QuestionLinesEndAtCarriageReturnsAndDropTheUnfinishedLast) {
    // Lines end at CR, and the character after each CR is dropped, whether it is LF or, as in
    // "a\rXb", an 'X'. Leading tabs go, the final line without a CR is dropped, and the count is
    // capped at the limit.
    EXPECT_EQ(scriptFieldLines("onview\r\n\tmessage Hello\r\nend onview", 100),
              QStringList({"onview", "message Hello"}));
    EXPECT_EQ(scriptFieldLines("a\rXb\r\n", 100), QStringList({"a", "b"}));
    EXPECT_EQ(scriptFieldLines("1\r\n2\r\n3\r\n", 2), QStringList({"1", "2"}));
    EXPECT_TRUE(scriptFieldLines("", 100).isEmpty());
}

TEST(ScriptText, TestScriptLinesKeepEveryLineWithoutTabs) {
    // Unlike question fields, a bare LF also ends a line, empty lines are kept, and so is a last
    // line without a line end.
    EXPECT_EQ(testScriptLines("onstart\r\n\tcorrect.caption Yes\nend onstart\r\n"),
              QStringList({"onstart", "correct.caption Yes", "end onstart"}));
    EXPECT_EQ(testScriptLines("a\r\n\r\nb"), QStringList({"a", "", "b"}));
    EXPECT_TRUE(testScriptLines("").isEmpty());
}

TEST(ScriptText, ErrorBoxesShowTheFieldsWithTheCaretUnderTheColumn) {
    ScriptErrorInfo error;
    error.number = 1025;
    error.source = "Microsoft VBScript compilation error";
    error.description = "Expected end of statement";
    error.text = "x = 1 2";
    error.line = 3;
    error.column = 6;
    const QString box = scriptErrorBoxText(error);
    // The caret sits at the column plus 2, the width of the "> " prefix. For column 6 that is 8
    // spaces, which puts it under the '2' at index 8 of "> x = 1 2".
    EXPECT_EQ(box, "*** Script Error ***\r\n\r\n> x = 1 2\r\n        ^\r\n"
                   "{ Expected end of statement }\r\n");
    const QStringList lines = box.split("\r\n");
    EXPECT_EQ(lines[3].indexOf('^'), lines[2].indexOf('2')); // under the offending character
    // The startup text adds the line, column and source, which the box leaves out.
    EXPECT_EQ(startupErrorBoxText(error),
              "Error: Expected end of statement\r\nLine: 3\r\nColumn: 6\r\n"
              "Source: Microsoft VBScript compilation error\r\nText: x = 1 2\r\n");
}

} // namespace
