// The readable source format and the runtime script file encoding the client and the tool share,
// the source's value forms. (The selection rules are the assembly library's.)
#include "data/runtime_script_file.h"
#include "pack/source_reader.h"
#include "pack/source_writer.h"
#include "pack_test_support.h"

#include <gtest/gtest.h>

namespace velmora::pack::test {

using data::decodeScriptFile;
using data::encodeScriptFile;
using data::kRuntimeScriptFileName;
namespace {

// Each character becomes its decimal code followed by x, so "Hi" becomes 72x105x and é, CR, LF
// become 233x13x10x.
TEST(PackScriptFile, EncodesCodesFollowedByX) {
    EXPECT_EQ(encodeScriptFile("Hi"), "72x105x");
    EXPECT_EQ(encodeScriptFile("\xe9\r\n"), "233x13x10x");
    EXPECT_EQ(decodeScriptFile("72x105x"), "Hi");
    EXPECT_EQ(decodeScriptFile("abc65x"), "A"); // only the last three characters count
    EXPECT_EQ(decodeScriptFile("0x72x"), "H");  // a code 0 contributes nothing
    // Bytes 1 to 255 are used; 0 is left out because a code 0 contributes nothing on decoding.
    const QByteArray all = [] {
        QByteArray b;
        for (int c = 1; c < 256; ++c)
            b += char(c);
        return b;
    }();
    EXPECT_EQ(decodeScriptFile(encodeScriptFile(all)), all);
}

// An unquoted yes becomes the switch value 1, while a quoted "yes" stays text. A block answer gets
// CRLF line ends, correct [A, C] sets flags 1, 0, 1, and !exact keeps a lone \n.
TEST(PackSourceFormat, ValueFormsOfSwitchesKindsAndTexts) {
    const auto read = readSourceText(R"(test:
  AllowBackButton: yes
  AllowExit: "yes"
  ShuffleQuestions: 0
  background-colour: 1, 2, 3
questions:
  - id: 7
    answer: |
      first
      second
  - id: 8
    kind: "9"
    correct: [A, C]
    text: !exact "one\ntwo"
)",
                                     "p.yaml", {});
    ASSERT_TRUE(read.source) << (read.errors.empty() ? "" : read.errors[0].format().toStdString());
    const PackageSource& s = *read.source;
    EXPECT_EQ(s.test.allowBackButton, "1");
    EXPECT_EQ(s.test.allowExit, "yes"); // quoted: the text itself
    EXPECT_EQ(s.test.shuffleQuestions, "0");
    EXPECT_EQ(s.test.background, (Rgb{1, 2, 3}));
    // Question 7 names no kind but has an answer key, so it is read as kind 3.
    EXPECT_EQ(s.questions[0].kind, "3"); // an answer key without kind: typed
    EXPECT_EQ(s.questions[0].choices[0], "first\r\nsecond\r\n");
    EXPECT_EQ(s.questions[1].kind, "9");
    EXPECT_EQ(s.questions[1].correctFlags[0], "1");
    EXPECT_EQ(s.questions[1].correctFlags[1], "0");
    EXPECT_EQ(s.questions[1].correctFlags[2], "1");
    EXPECT_EQ(s.questions[1].text, "one\ntwo");

    // Written and read again: the same content.
    const auto back = readSourceText(writeSourceText(s), "p.yaml", {});
    ASSERT_TRUE(back.source);
    EXPECT_TRUE(sameContent(back.source->test, s.test));
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(sameContent(back.source->questions[i], s.questions[i]));
}

// A tags map is read into a leading comment line holding a qinfo element. Writing turns that line
// back into tags, and reading again gives the same script.
TEST(PackSourceFormat, TagsAreTheScriptsQinfoElement) {
    const auto read =
        readSourceText("test: {}\nquestions:\n  - id: 1\n    tags: {topic: shapes, "
                       "level: \"2\"}\n    script: |\n      Sub OnView()\n      End Sub\n",
                       "p.yaml", {});
    ASSERT_TRUE(read.source);
    const QString script = read.source->questions[0].script;
    EXPECT_EQ(script, "'<qinfo><topic>shapes</topic><level>2</level></qinfo>\r\nSub OnView()\r\n"
                      "End Sub\r\n");
    const QByteArray yaml = writeSourceText(*read.source);
    EXPECT_TRUE(yaml.contains("tags:")) << yaml.toStdString();
    const auto back = readSourceText(yaml, "p.yaml", {});
    ASSERT_TRUE(back.source);
    EXPECT_EQ(back.source->questions[0].script, script);
    // A hand-written element that the tags line would not reproduce stays in the script.
    PackageSource odd = *read.source;
    // The space after the quote and the hand-written form differ from what tags produce, so the
    // writer leaves the element in the script.
    odd.questions[0].script = "' <qinfo><a>1</a></qinfo>\r\nx = 1\r\n";
    EXPECT_FALSE(writeSourceText(odd).contains("tags:"));
    // A tag value containing < cannot become element text, so the whole read fails.
    const auto bad = readSourceText("test: {}\nquestions:\n  - tags: {a: \"x<y\"}\n", "p.yaml", {});
    EXPECT_FALSE(bad.source);
}

// An error message gives the file, the line of the bad key (4), the question's 1-based position
// and its ID.
TEST(PackSourceFormat, ErrorsNameFileLineAndQuestion) {
    const auto read =
        readSourceText("test: {}\nquestions:\n  - id: 5\n    wieght: 3\n", "p.yaml", {});
    ASSERT_FALSE(read.source);
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_EQ(read.errors[0].format(),
              "p.yaml:4: question 1 (ID 5): unknown key \"wieght\" in a question");
}

} // namespace
} // namespace velmora::pack::test
