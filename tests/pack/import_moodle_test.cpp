// Moodle XML banks: kinds, categories, case rules, HTML texts and base64 pictures.
#include "import_test_support.h"
#include "pack_test_support.h"

#include "pack/import/html_text.h"

#include <QFile>
#include <gtest/gtest.h>

namespace velmora::pack::test {
namespace {

// EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
// returns a value. A failed open is recorded with the file name, and the test goes on with what
// readAll gives.
QByteArray exampleBank(const char* name) {
    QFile f(examplesDir() + "/banks/" + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// No format is passed to importText, so the Moodle reader must be chosen from the content. The
// bank holds 9 questions, and 7 come out: the essay and the calculated question are dropped with
// the warnings checked below.
TEST(MoodleImport, ExampleBankMapsEveryKind) {
    const Imported in = importText(exampleBank("history.xml"));
    ASSERT_EQ(in.errors(), "");
    EXPECT_EQ(in.result.format, "moodlexml") << "found from the content";
    EXPECT_EQ(in.result.bankQuestions, 9);
    ASSERT_EQ(in.questions.size(), 7u);
    const QuestionSource& pyramids = in.questions[0];
    EXPECT_EQ(pyramids.text, "Which people built the pyramids of Giza?");
    EXPECT_EQ(pyramids.weight, "2");
    EXPECT_EQ(pyramids.category, "Ancient");
    EXPECT_EQ(choicesOf(pyramids), "The Egyptians|The Romans|The Greeks");
    // Of three filled choices only the first is right. The explanation joins the general feedback
    // with the feedback of each choice, lettered (A), (B), and separated by CRLF pairs.
    EXPECT_EQ(flagsOf(pyramids), "100");
    EXPECT_EQ(pyramids.explanation,
              "They were built about 4500 years ago.\r\n\r\n(A): Right.\r\n(B): Rome came much later.");
    // The base64 picture becomes one stored file, and the script shows it with an InlineImage line
    // naming that file.
    EXPECT_TRUE(pyramids.script.contains("InlineImage \"1-pyramid.gif\"\r\n"));
    ASSERT_EQ(in.files.size(), 1u);
    EXPECT_EQ(in.files[0].name, "1-pyramid.gif");
    EXPECT_TRUE(in.files[0].bytes.startsWith("GIF89a"));
    EXPECT_EQ(flagsOf(in.questions[1]), "110");
    EXPECT_EQ(in.questions[1].partialCredit, "3");
    EXPECT_EQ(in.questions[2].kind, "2");
    EXPECT_EQ(in.questions[3].category, "Modern");
    // Two accepted answers share one choice: the second follows a CRLF and a leading @.
    EXPECT_EQ(in.questions[3].choices[0], "Washington\r\n@George Washington");
    EXPECT_EQ(in.questions[4].choices[0], "!Fe") << "usecase 1: case counts";
    EXPECT_EQ(in.questions[5].choices[0], "1969");
    EXPECT_EQ(in.questions[6].choices[0], "Paris,Rome,Madrid");
    const std::string warnings = in.warnings();
    // A warning names the source, the line, the question's number and ID, and its title.
    EXPECT_NE(warnings.find("bank:66: question 7 (ID 7): \"Capitals\": the extra matches \"Lisbon\""),
              std::string::npos)
        << warnings;
    EXPECT_NE(warnings.find("question 8 (ID 8): \"Industrial revolution\": an essay"), std::string::npos);
    EXPECT_NE(warnings.find("question 9 (ID 9): \"Years between\": the kind \"calculated\" has no "
                            "counterpart in the client: left out"),
              std::string::npos);
    // Feedback given to any other answer ends up in the explanation behind the prefix "Any other
    // answer: ".
    EXPECT_EQ(in.questions[5].explanation, "Any other answer: It was 1969.");
}

// Answer 12.5 with tolerance 0.1 is written as three '*'-led numbers: 12.5 - 0.1 = 12.4, then
// 12.5, then 12.5 + 0.1 = 12.6. A picture outside the question text and the units cannot be kept,
// and each gets a warning.
TEST(MoodleImport, UnitsAndPicturesOutsideTheTextAreNamed) {
    const Imported in = importText(R"(<quiz><question type="numerical"><name><text>N</text></name>
<questiontext><text>How far?</text></questiontext>
<answer fraction="100"><text>12.5</text><tolerance>0.1</tolerance>
<feedback><text><![CDATA[<img src="@@PLUGINFILE@@/f.png">]]></text></feedback></answer>
<units><unit><multiplier>1</multiplier><unit_name>km</unit_name></unit></units>
</question></quiz>)");
    ASSERT_EQ(in.questions.size(), 1u) << in.errors();
    EXPECT_EQ(in.questions[0].choices[0], "*12.4*12.5*12.6");
    EXPECT_NE(in.warnings().find("question 1 (ID 1): \"N\": the picture f.png in its feedback is not shown"),
              std::string::npos)
        << in.warnings();
    EXPECT_NE(in.warnings().find("its units are not kept"), std::string::npos);
}

// The two tags are joined by ", " into the keywords of a qinfo line that opens the script. The
// empty incorrectfeedback is not named in the warning: only correctfeedback and the count of hints
// are.
TEST(MoodleImport, TagsAreKeptAndFeedbackTheClientCannotGiveIsNamed) {
    const Imported in = importText(R"(<quiz><question type="truefalse"><name><text>T</text></name>
<questiontext><text>Q</text></questiontext>
<answer fraction="100"><text>true</text></answer><answer fraction="0"><text>false</text></answer>
<correctfeedback><text>Well done</text></correctfeedback><incorrectfeedback><text></text></incorrectfeedback>
<hint><text>Think</text></hint><tags><tag><text>easy</text></tag><tag><text>ch1</text></tag></tags>
</question></quiz>)");
    ASSERT_EQ(in.questions.size(), 1u) << in.errors();
    EXPECT_TRUE(in.questions[0].script.startsWith(
        "'<qinfo><title>T</title><keywords>easy, ch1</keywords></qinfo>\r\n"))
        << in.questions[0].script.toStdString();
    EXPECT_NE(in.warnings().find("bank:1: question 1 (ID 1): \"T\": its correctfeedback, 1 hint(s) "
                                 "are not kept"),
              std::string::npos)
        << in.warnings();
}

// expected only has to be the start of the error text, not all of it.
struct XmlErrorCase {
    const char* name;
    const char* xml;
    const char* expected; // start of the first error
};

const XmlErrorCase kXmlErrors[] = {
    {"NotWellFormed",
     "<quiz>\n<question type=\"truefalse\"><name><text>X</text></name>\n"
     "<questiontext><text>a</questiontext>\n</question></quiz>",
     "bank:3: question 1: Opening and ending tag mismatch"},
    {"BadFraction",
     "<quiz>\n<question type=\"multichoice\"><name><text>Odd</text></name>\n"
     "<answer fraction=\"lots\"><text>a</text></answer></question></quiz>",
     "bank:3: question 1: \"Odd\": the fraction \"lots\" is not a number"},
    {"NotAQuiz", "<?xml version=\"1.0\"?>\n<html/>", "bank:2: the root element is <html>, not <quiz>"},
};

class MoodleErrors : public ::testing::TestWithParam<XmlErrorCase> {};

TEST_P(MoodleErrors, NameFileLineAndQuestion) {
    // The format is forced to moodlexml, so content detection plays no part. The case that is not
    // a quiz must still be refused with the root element it found.
    const Imported in = importText(GetParam().xml, "moodlexml");
    EXPECT_TRUE(in.questions.empty());
    // rfind(expected, 0) can only match at position 0, so this checks a prefix.
    EXPECT_EQ(in.errors().rfind(GetParam().expected, 0), 0u) << in.errors();
}

// Each instance is named by the case's name field, so failures read as
// Import/MoodleErrors.NotAQuiz and the like.
INSTANTIATE_TEST_SUITE_P(Import, MoodleErrors, ::testing::ValuesIn(kXmlErrors),
                         [](const auto& info) { return std::string(info.param.name); });

struct HtmlCase {
    const char* html;
    const char* text;
};

// Paragraphs become lines, and &nbsp; and &#160; become plain spaces. Comments and style contents
// vanish, list items get "- ", and sup and sub become ^ and _. Table cells are joined by " | ",
// one row per line. An unknown entity stays as written, and runs of white space collapse with the
// ends trimmed.
const HtmlCase kHtmlCases[] = {
    {"<p>One</p><p>Two&nbsp;&amp;&#160;three</p>", "One\nTwo & three"},
    {"a<br/>b <!-- note --> c", "a\nb c"},
    {"<ol><li>x</li><li>y</li></ol>", "- x\n- y"},
    {"E = mc<sup>2</sup>, H<sub>2</sub>O", "E = mc^2, H_2O"},
    {"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a | b\nc"},
    {"<style>p{}</style>1 &lt; 2 &#x2192; &unknown;", "1 < 2 \u2192 &unknown;"},
    {"  spaced \n\n  out  ", "spaced out"},
};

TEST(HtmlText, BecomesPlainLines) {
    // Each case is checked on its own, and the HTML is shown when it fails.
    for (const auto& c : kHtmlCases)
        EXPECT_EQ(htmlToText(QString::fromUtf8(c.html)).text, QString::fromUtf8(c.text)) << c.html;
}

} // namespace
} // namespace velmora::pack::test
