// Build → dump → build gives packages whose decoded fields are equal and whose unread bytes are
// the same, byte for byte; compared through the data layer's own record layouts.
#include "data/cls_question.h"
#include "data/question_record.h"
#include "data/runtime_script_file.h"
#include "data/student_record.h"
#include "data/test_definition.h"
#include "pack/dump.h"
#include "pack_test_support.h"
#include "platform/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <random>

namespace velmora::pack::test {

using data::decodeScriptFile;
using data::encodeScriptFile;
using data::kRuntimeScriptFileName;
namespace {

using data::FieldKind;
using Layout = std::span<const data::FieldSpec>;

// Reads the whole file. A failed open is recorded as a non-fatal failure naming the path, and the
// comparison goes on with whatever readAll returns.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Makes the parent folders first, so nested names such as dep/sub/deep.txt can be written.
// ASSERT_TRUE here returns only from this helper, not from the calling test.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Two record files compared field by field: scrambled texts decode the same, every other field
// (unread, numbers, plain) has the same bytes.
void expectSameRecords(const QString& fileA, const QString& fileB, Layout layout, int size) {
    // Both files must be the same size and a whole number of records long. For example, 11
    // questions give 11 * QuestionRecordSize bytes; any leftover bytes would fail the modulo
    // check.
    const QByteArray a = fileBytes(fileA), b = fileBytes(fileB);
    ASSERT_EQ(a.size(), b.size()) << fileA.toStdString();
    ASSERT_EQ(a.size() % size, 0);
    // Steps one record at a time. start / size + 1 is the 1-based record number used in the
    // failure messages.
    for (qsizetype start = 0; start < a.size(); start += size) {
        const QByteArray ra = a.mid(start, size), rb = b.mid(start, size);
        for (const auto& f : layout) {
            // A field repeated count times is checked element by element, so a field with count 3
            // is compared as elements 0, 1 and 2.
            for (int e = 0; e < f.count; ++e) {
                const std::string where = fileA.toStdString() + " record " +
                                          std::to_string(start / size + 1) + " field " + f.name;
                // Text fields are compared after decoding, so byte forms that decode alike pass.
                // Every other field must match byte for byte, which is what keeps random unread
                // bytes honest.
                if (f.kind == FieldKind::Text)
                    EXPECT_EQ(data::field_bytes::text(ra, f, e), data::field_bytes::text(rb, f, e))
                        << where;
                else
                    EXPECT_EQ(data::field_bytes::raw(ra, f, e).toByteArray(),
                              data::field_bytes::raw(rb, f, e).toByteArray())
                        << where;
            }
        }
    }
}

// Test.dat and vmqd.dat are required in both packages. student.dat and SCR_ are checked only when
// package a has them.
void expectSamePackages(const QString& a, const QString& b) {
    expectSameRecords(a + "/dep/Test.dat", b + "/dep/Test.dat", data::DefinitionLayout,
                      data::TestDefinitionRecordSize);
    expectSameRecords(a + "/dep/vmqd.dat", b + "/dep/vmqd.dat", data::QuestionLayout,
                      data::QuestionRecordSize);
    if (QFileInfo::exists(a + "/dep/student.dat"))
        expectSameRecords(a + "/dep/student.dat", b + "/dep/student.dat", data::StudentLayout,
                          data::StudentRecordSize);
    if (QFileInfo::exists(a + "/dep/SCR_")) {
        // The script file is compared as decoded text, not as its encoded bytes.
        EXPECT_EQ(decodeScriptFile(fileBytes(a + "/dep/SCR_")),
                  decodeScriptFile(fileBytes(b + "/dep/SCR_")));
    }
    // Everything decodes the same (menu files included).
    EXPECT_TRUE(samePackageContent(readPackage(a), readPackage(b)));
    // Media files: same names, same bytes.
    QStringList media = filesUnder(a), mediaB = filesUnder(b);
    // Removing the files the tool writes itself leaves only the copied media, which must match by
    // name list and then by bytes.
    for (const char* generated : {"dep/Test.dat", "dep/vmqd.dat", "dep/student.dat", "dep/SCR_",
                                  "lpcfg.dat", "xlptest.dat", "dep/nontest.dat"}) {
        media.removeAll(generated);
        mediaB.removeAll(generated);
    }
    EXPECT_EQ(media, mediaB);
    for (const QString& rel : media)
        EXPECT_EQ(fileBytes(a + "/" + rel), fileBytes(b + "/" + rel)) << rel.toStdString();
}

// Builds the demo into p1, dumps p1 to a source folder, and builds that source into p2. p1 and p2
// must then agree field by field.
TEST(PackRoundTrip, DemoBuildDumpBuildKeepsEveryField) {
    QTemporaryDir tmp;
    const QString p1 = tmp.filePath("p1"), src = tmp.filePath("src"), p2 = tmp.filePath("p2");
    ASSERT_EQ(runTool({"build", examplesDir() + "/demo", p1}).status, 0);
    ASSERT_EQ(runTool({"dump", p1, src}).status, 0);
    const auto second = runTool({"build", src, p2});
    // On a failed second build, the tool's stderr is printed to show the reason.
    ASSERT_EQ(second.status, 0) << second.err.toStdString();
    expectSamePackages(p1, p2);
}

// Reads the built demo through the same record types the client uses, and checks chosen decoded
// values.
TEST(PackRoundTrip, DemoDecodesAsTheClientReadsIt) {
    QTemporaryDir tmp;
    ASSERT_EQ(runTool({"build", examplesDir() + "/demo", tmp.path()}).status, 0);
    const auto def = data::tryReadTestDefinition(tmp.filePath("dep/Test.dat"));
    ASSERT_TRUE(def);
    EXPECT_EQ(def->title(), "Velmora demo test");
    EXPECT_TRUE(def->isOn(data::DefinitionField::CustomRulesSwitch));
    EXPECT_TRUE(def->customRules().startsWith("RULE 10\r\nmatch category >Geography<\r\n"));
    EXPECT_EQ(def->text(data::DefinitionField::SecondsPerQuestion), "30");
    EXPECT_EQ(def->backgroundColour(), (data::RgbColour{250, 248, 240}));
    const QByteArray questions = fileBytes(tmp.filePath("dep/vmqd.dat"));
    // The demo source yields exactly 11 question records, with no trailing bytes.
    ASSERT_EQ(questions.size(), 11 * data::QuestionRecordSize);
    // n is 1-based: record(1) starts at byte 0 and record(3) at 2 * QuestionRecordSize. The view
    // runs from that record to the end of the file.
    auto record = [&](int n) {
        return data::QuestionRecord::fromBytes(
            QByteArrayView(questions).sliced((n - 1) * data::QuestionRecordSize));
    };
    EXPECT_EQ(record(1).exhibit(), "flag.gif");
    // Choices 0 and 2 are marked correct and choice 1 is not.
    EXPECT_TRUE(record(2).isCorrectChoice(0));
    EXPECT_FALSE(record(2).isCorrectChoice(1));
    EXPECT_TRUE(record(2).isCorrectChoice(2));
    EXPECT_EQ(record(3).internalStyle(), "TF");
    EXPECT_EQ(record(3).questionText(),
              QString::fromUtf8("At sea level, water boils at 100 °C.\r\n"));
    // A multi-line choice is stored with CRLF between lines and after the last one.
    EXPECT_EQ(record(4).choice(0), "42\r\nforty-two\r\n#HIDDEN\r\nforty two\r\n");
    EXPECT_EQ(record(5).internalStyle(), "OTHER");
    EXPECT_EQ(record(5).choice(0), "!Na");
    EXPECT_EQ(record(2).exhibit(), "NONE"); // no exhibit: the client looks for "NONE"
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath("dep/splash.gif")));
    // The tags are what the question accessor's tag lookup finds.
    const QString qinfo = data::firstElementContent(record(11).script(), "qinfo");
    EXPECT_EQ(data::firstElementContent(qinfo, "topic"), "shapes");
}

// A package not made by the tool: random bytes in every unread field, unusual values in the
// read ones, texts with lone line feeds and the code page's high characters.
class ForeignPackage : public ::testing::Test {
protected:
    // A fixed seed gives the same random bytes on every run, so a failure can be repeated.
    std::mt19937 rng{12345};

    // Each byte is the low 8 bits of one draw from the generator.
    QByteArray randomBytes(int n) {
        QByteArray b(n, '\0');
        for (char& c : b)
            c = char(rng() & 0xFF);
        return b;
    }
    // Starts from an all-space record. Every non-text field, width * count bytes at its offset, is
    // overwritten with random bytes, and text fields stay blank until set.
    template <typename Record> Record withRandomUnread() {
        QByteArray bytes(Record::size, ' ');
        for (const auto& f : Record::layout)
            if (f.kind != FieldKind::Text)
                bytes.replace(f.offset, f.width * f.count, randomBytes(f.width * f.count));
        return Record::fromBytes(bytes);
    }
    // Writes a complete package under p: a definition, three questions, two roster entries, an
    // encoded script with an include, nested and root files, and the three menu files.
    void make(const QString& p) {
        auto def = withRandomUnread<data::TestDefinitionRecord>();
        // The title holds characters outside ASCII that the code page can still hold.
        def.setText(data::DefinitionField::Title, QString::fromUtf8("Fremd € ÿ test"));
        def.setText(data::DefinitionField::CompileType, "NETWORK");
        def.setText(data::DefinitionField::AllowBackButton, ""); // blank switch
        // Mixes a lone line feed, a CRLF and a trailing lone carriage return.
        def.setText(data::DefinitionField::Instructions, "line one\nline two\r\nthree\r");
        // The colour components lie outside 0–255 on both sides.
        def.setColour(data::DefinitionField::TextColour, {-5, 300, 7});
        writeBytes(p + "/dep/Test.dat", def.bytes());
        QByteArray questions;
        // IDs 101 to 103. Question 3 gets answer kind 7, and question 2 gets a blank second
        // correct flag and weight 12, so the records differ.
        for (int i = 1; i <= 3; ++i) {
            auto q = withRandomUnread<data::QuestionRecord>();
            q.setId(QString::number(100 + i));
            q.setAnswerKind(i == 3 ? "7" : "1");
            q.setText(data::QuestionField::CorrectFlag, 1, i == 2 ? "" : "1");
            q.setText(data::QuestionField::ScoreWeight, i == 2 ? "12" : "3");
            q.setChoice(0, "  leading blanks are trimmed");
            // \xc2\x9d is UTF-8 for U+009D, which the code page maps to byte 0x9D.
            q.setChoice(7, QString::fromUtf8("last choice \x81 \xc2\x9d ‰"));
            q.setQuestionText(QString::fromUtf8("\r\nfirst line starts blank\r\n\r\n"));
            q.setScript("Sub OnView()\r\n\tx = \"a\"\r\nEnd Sub");
            q.setCategory("yes"); // a YAML boolean word as a text
            q.setExhibit("~");
            questions += q.bytes();
        }
        writeBytes(p + "/dep/vmqd.dat", questions);
        QByteArray roster;
        // One roster entry is written for each state, PERMIT and ONLINE.
        for (const char* state : {"PERMIT", "ONLINE"}) {
            auto s = withRandomUnread<data::StudentRecord>();
            s.setName("n");
            s.setPassword("p w");
            s.setState(state);
            roster += s.bytes();
        }
        writeBytes(p + "/dep/student.dat", roster);
        // The script file is stored encoded, and its include line names x.vbs, which is written
        // beside it.
        writeBytes(p + "/dep/SCR_",
                   encodeScriptFile("Sub onstart()\r\nEnd Sub\r\n@include \"x.vbs\"\r\n"));
        writeBytes(p + "/dep/x.vbs", "' helper\r\n");
        writeBytes(p + "/dep/sub/deep.txt", "deep");
        writeBytes(p + "/lpcfg.dat", randomBytes(230));
        // 100 + 8 + 542 bytes: the menu title text sits between runs of filler.
        writeBytes(p + "/xlptest.dat", QByteArray(100, 'u') + "Test one" + QByteArray(542, ' '));
        writeBytes(p + "/dep/nontest.dat", "<nontest>Intro</nontest>");
        writeBytes(p + "/readme.txt", "root file");
    }
};

// Runs the foreign package through dump and then build. The rebuilt package must decode alike and
// keep every unread byte.
TEST_F(ForeignPackage, DumpAndBuildKeepDecodedFieldsAndUnreadBytes) {
    QTemporaryDir tmp;
    const QString p1 = tmp.filePath("p1"), src = tmp.filePath("src"), p2 = tmp.filePath("p2");
    make(p1);
    const auto dumped = runTool({"dump", p1, src});
    ASSERT_EQ(dumped.status, 0) << dumped.err.toStdString();
    const auto built = runTool({"build", src, p2});
    ASSERT_EQ(built.status, 0) << built.err.toStdString();
    expectSamePackages(p1, p2);
    // Plain menu files keep their bytes (the title field's padding aside).
    EXPECT_EQ(fileBytes(p1 + "/xlptest.dat"), fileBytes(p2 + "/xlptest.dat"));
}

} // namespace
} // namespace velmora::pack::test
