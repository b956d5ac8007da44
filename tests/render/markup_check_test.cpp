/*
 * Tests the two markup checks. htmlLayoutProblems lists tags the label would lay out differently
 * from how they are written, and equationProblems lists equation words missing a partner or not
 * recognised. Each problem is one sentence quoting the offending text.
 */
#include "render/markup_check.h"

#include <gtest/gtest.h>

namespace velmora::render {
namespace {

// Valid markup gives an empty list. The cases only require that the list contains the problem,
// since one input can raise several.
TEST(MarkupCheck, HtmlTheLabelCannotLayOutAsWritten) {
    EXPECT_TRUE(htmlLayoutProblems(QStringLiteral(
                    "<p>ok <b>bold</b> <table><tr><td>a</td></tr></table><br><img src=x.gif>"))
                    .isEmpty());
    const struct {
        const char* html;
        const char* problem;
    } cases[] = {
        {"text <b unclosed", "the tag \"<b unclosed\" is not closed by \">\": nothing from it on is shown"},
        {"<b>x<i>y</b></i>", "\"</b>\" closes \"<i>\", which is still open before it"},
        {"<font color=red>x", "\"<font color=red>\" is never closed"},
        {"<table><tr><td>a<td>b</table>", "\"</table>\" closes \"<td>\", which is still open before it"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(htmlLayoutProblems(QString::fromLatin1(c.html)).contains(QString::fromLatin1(c.problem)))
            << c.html << ": " << htmlLayoutProblems(QString::fromLatin1(c.html)).join(u'|').toStdString();
}

// The problems come back in the order of the words that cause them. A size word needs two digits
// after its backslashes, so \\8 is reported.
TEST(MarkupCheck, EquationWordsWithoutTheirPartners) {
    EXPECT_TRUE(equationProblems(QStringLiteral("{bold} a over b crlf x super 2 \\\\12 &#176&")).isEmpty());
    const QStringList problems =
        equationProblems(QStringLiteral("over b {italic x} \\\\8 &#999& y sub"));
    EXPECT_EQ(problems, QStringList({
                            "\"over\" has no word before it",
                            "\"{italic\" is not a style switch and is drawn as it is",
                            "\"x}\" is not a style switch and is drawn as it is",
                            "the size word \"\\\\8\" does not end in a two-digit size",
                            "\"&#999&\" is no Symbol font character and is drawn as it is",
                            "\"sub\" has no word after it",
                        }));
}

} // namespace
} // namespace velmora::render
