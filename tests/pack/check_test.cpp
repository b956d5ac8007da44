// Every planted fault is found by "check", on the source and on the package built from it.
#include "pack_test_support.h"

#include <QFile>
#include <gtest/gtest.h>

namespace velmora::pack::test {
namespace {

// A source that check accepts. Every name it uses exists under files/, main.vbs includes inc.vbs,
// question 1 takes its text from q1.txt and shows inline.gif from its script, and correct-sound is
// false so no Correct.wav is needed. Each planted fault edits this text or removes one file from
// it.
const char* const kBase = R"(format: 1
runtime-script: main.vbs
test-script: vm.vms
test:
  title: Check base
  correct-sound: false
questions:
  - id: 1
    kind: multiple-choice
    category: A
    weight: 1
    exhibit: pic.gif
    text: \\file:q1.txt
    choices: [a, b]
    correct: A
    script: |
      Sub OnDisplay()
        InlineImage "inline.gif"
      End Sub
  - id: 2
    kind: typed
    category: B
    weight: 9
    text: Two
    answer: two
)";

// vm.vms has LF line ends, while q1.txt and inc.vbs already use CRLF. vm-open.vms is not used by
// the base source. The TestScriptSections fault switches to it: it opens "onshowhelp" and closes
// "onstart".
std::map<QString, QByteArray> baseFiles() {
    return {{"package.yaml", kBase},
            {"main.vbs", "@include inc.vbs\nSub onstart()\nEnd Sub\n"},
            {"vm.vms", "onstart\n\tcorrect.caption Yes\nend onstart\nmain_load\nEnd Main_Load\n"},
            {"vm-open.vms", "onshowhelp\nend onstart\n"},
            {"files/pic.gif", "GIF89a"},
            {"files/inline.gif", "GIF89a"},
            {"files/q1.txt", "What is a?\r\n"},
            {"files/inc.vbs", "' helpers\r\n"}};
}

// One planted fault: an optional edit to package.yaml, an optional file removal, the expected
// finding, whether a build still succeeds, and the exact number of lines check prints.
struct PlantedFault {
    const char* name;
    const char* from; // replaced in package.yaml (nullptr: no change)
    const char* to;
    const char* removeFile; // removed from the source (nullptr: none)
    const char* finding;    // a part of the expected finding line
    bool buildable;         // the package can still be built
    int findings = 1;       // lines check prints
};

// TestWithParam also serves the plain TEST_F below, so the clean base and the planted faults share
// one fixture.
class PackCheck : public ::testing::TestWithParam<PlantedFault> {
protected:
    QTemporaryDir tmp;
    QString src() const { return tmp.filePath("src"); }
};

TEST_F(PackCheck, BaseSourceAndPackageAreClean) {
    writeFiles(src(), baseFiles());
    const auto source = runTool({"check", src()});
    EXPECT_EQ(source.status, 0) << source.out.toStdString() << source.err.toStdString();
    // A clean check prints nothing on stdout. That is why the fault tests can count each output
    // line as one finding.
    EXPECT_TRUE(source.out.isEmpty());
    EXPECT_EQ(runTool({"check", src() + "/package.yaml"}).status, 0);
    ASSERT_EQ(runTool({"build", src(), tmp.filePath("pkg")}).status, 0);
    const auto package = runTool({"check", tmp.filePath("pkg")});
    EXPECT_EQ(package.status, 0) << package.out.toStdString();
    QFile testScript(tmp.filePath("pkg/dep/TestScript.vms"));
    ASSERT_TRUE(testScript.open(QIODevice::ReadOnly));
    // The test script is copied into the package with LF turned into CRLF on every line.
    EXPECT_EQ(testScript.readAll(),
              "onstart\r\n\tcorrect.caption Yes\r\nend onstart\r\nmain_load\r\nEnd Main_Load\r\n");
}

TEST_P(PackCheck, FindsThePlantedFault) {
    const auto& fault = GetParam();
    auto files = baseFiles();
    if (fault.from) {
        // Requiring `from` to be present stops a case from running on an unedited source and
        // passing for the wrong reason.
        ASSERT_TRUE(files["package.yaml"].contains(fault.from)) << fault.from;
        files["package.yaml"].replace(fault.from, fault.to);
    }
    // The removeFile paths such as "files/pic.gif" are keys of baseFiles, so erasing by key drops
    // that file before it is written.
    if (fault.removeFile) files.erase(fault.removeFile);
    writeFiles(src(), files);

    const auto source = runTool({"check", src()});
    // Status 1 means check ran and found faults, which is different from the 2 used for refusals.
    EXPECT_EQ(source.status, 1) << source.err.toStdString();
    EXPECT_TRUE(source.out.contains(QString::fromUtf8(fault.finding))) << source.out.toStdString();
    // Counting newlines pins the exact number of findings, so an extra, unrelated finding also
    // fails the case.
    EXPECT_EQ(source.out.count('\n'), fault.findings) << source.out.toStdString();

    const auto built = runTool({"build", src(), tmp.filePath("pkg")});
    // Faults whose value cannot be written (a field too long, a character outside Windows-1252, an
    // unknown raw field) must stop the build with 2. For those there is no package to check. Every
    // other fault is built, and check must report the same finding on the package as on the
    // source.
    ASSERT_EQ(built.status, fault.buildable ? 0 : 2) << built.err.toStdString();
    if (!fault.buildable) return;
    const auto package = runTool({"check", tmp.filePath("pkg")});
    EXPECT_EQ(package.status, 1);
    EXPECT_TRUE(package.out.contains(QString::fromUtf8(fault.finding)))
        << package.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PackCheck,
    ::testing::Values(
        PlantedFault{"MissingExhibit", nullptr, nullptr, "files/pic.gif",
                     "question 1 (ID 1): exhibit \"pic.gif\" is missing", true},
        PlantedFault{"MissingTextFile", nullptr, nullptr, "files/q1.txt",
                     "question 1 (ID 1): question text file \"q1.txt\" is missing", true},
        PlantedFault{"MissingInlineImage", nullptr, nullptr, "files/inline.gif",
                     "inline image \"inline.gif\" is missing", true},
        PlantedFault{"MissingSound", "      End Sub\n", "      End Sub\n      play ding.wav\n",
                     nullptr, "question 1 (ID 1): sound \"ding.wav\" is missing", true},
        PlantedFault{"MissingInclude", nullptr, nullptr, "files/inc.vbs",
                     "include \"inc.vbs\" is missing", true},
        PlantedFault{"TestScriptSections", "test-script: vm.vms", "test-script: vm-open.vms",
                     nullptr, "section \"onshowhelp\" is never closed with \"end onshowhelp\"",
                     true, 2}, // and the stray "end onstart"
        PlantedFault{"CorrectSoundMissing", "correct-sound: false", "correct-sound: true", nullptr,
                     "\"Correct.wav\" is missing", true},
        PlantedFault{
            "TextTooLong", "category: B",
            "category: BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
            nullptr, "\"category\" is 70 characters long; the field holds at most 62", false},
        PlantedFault{"NotWindows1252", "text: Two", "text: Two \xe2\x9c\x93", nullptr,
                     "package.yaml:24: question 2 (ID 2): \"text\": the character \"\xe2\x9c\x93\" "
                     "(U+2713) at line 1, column 5 of the text cannot be written in Windows-1252",
                     false},
        PlantedFault{"NoCorrectChoice", "    correct: A\n", "", nullptr,
                     "question 1 (ID 1): no choice is marked correct", true},
        PlantedFault{"WeightAboveNine", "weight: 9", "weight: 12", nullptr,
                     "question 2 (ID 2): weight \"12\" is outside 0 to 9", true,
                     2}, // and no rule selects it
        PlantedFault{"WeightNegative", "weight: 1", "weight: -1", nullptr,
                     "question 1 (ID 1): weight \"-1\" is outside 0 to 9", true, 2},
        PlantedFault{"RulesSelectOne", "  correct-sound: false\n",
                     "  correct-sound: false\n  rules: |\n    RULE 10\n    match category >A<\n"
                     "    use all\n",
                     nullptr, "the custom rules select 1 question", true},
        PlantedFault{"PresetSelectsOne", "  correct-sound: false\n",
                     "  correct-sound: false\n  preset: Hard Questions\n", nullptr,
                     "the preset \"Hard Questions\" selects 1 question", true},
        PlantedFault{"UnknownPreset", "  correct-sound: false\n",
                     "  correct-sound: false\n  preset: Surprise me\n", nullptr,
                     "the preset \"Surprise me\" is not a known preset", true},
        PlantedFault{"EmptyExhibit", "exhibit: pic.gif", "exhibit: \"\"", nullptr,
                     "question 1 (ID 1): the exhibit name is empty", true},
        PlantedFault{"RawFieldUnknown", "    answer: two\n",
                     "    answer: two\n    raw: {30: \"QUJD\"}\n", nullptr,
                     "question 2 (ID 2): raw: no unread field starts at offset 30", false},
        PlantedFault{"TextFileOutside", "text: \\\\file:q1.txt", "text: \\\\file:../q1.txt",
                     nullptr,
                     "question 1 (ID 1): question text file \"../q1.txt\" points outside the "
                     "package",
                     true},
        PlantedFault{"ExhibitOnADrive", "exhibit: pic.gif", "exhibit: 'E:\\pic.gif'", nullptr,
                     "question 1 (ID 1): exhibit \"E:\\pic.gif\" points outside the package", true},
        PlantedFault{"InlineImageAbsolute", "InlineImage \"inline.gif\"",
                     "InlineImage \"/tmp/inline.gif\"", nullptr,
                     "inline image \"/tmp/inline.gif\" points outside the package", true},
        PlantedFault{"NetworkWithoutRoster", "  correct-sound: false\n",
                     "  correct-sound: false\n  compile-type: NETWORK\n", nullptr,
                     "a networked test has no roster (student.dat): no student can log in", true},
        PlantedFault{"DuplicateId", "  - id: 2", "  - id: 1", nullptr,
                     "question 2 (ID 1): the ID \"1\" is also used by question 1", true},
        PlantedFault{"EquationWithoutDenominator", "text: Two", "text: \\\\equation:a over", nullptr,
                     "question 2 (ID 2): equation in the question text: \"over\" has no word "
                     "after it",
                     true},
        PlantedFault{"EquationStyleBrace", "choices: [a, b]", "choices: ['\\\\equation:{bold x', b]",
                     nullptr,
                     "question 1 (ID 1): equation in the choice A: \"{bold\" is not a style "
                     "switch and is drawn as it is",
                     true},
        PlantedFault{"ExplanationHtmlMisnested", "    text: Two\n",
                     "    text: Two\n    explanation: '[link] <table><tr><td><p>a</td></tr></table>'\n",
                     nullptr,
                     "question 2 (ID 2): HTML of the explanation: \"</td>\" closes \"<p>\"",
                     true, 4}), // and the cell, the row and the table left open
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora::pack::test
