/*
 * Runs expander statements through VMScriptExecutor on the process-wide expansion state, which is
 * reset before and after each test. The tests cover declarations with dim, assignments to text and
 * numeric slots using arithmetic and str functions, loading files into slots, settings statements,
 * and setting and sorting array elements. Results are read back by expanding the slot or variable
 * names.
 */
#include "script/statements/statement_rows.h"
#include "script/vmscript/expander_statements.h"
#include "script/vmscript/text_expander.h"
#include "script/vmscript/vmscript_executor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora::script::vms {
namespace {

// The statements run through the executor the section runners use, on the process-wide state.
class ExpanderStatements : public ::testing::Test {
protected:
    // Resetting on both sides keeps one test's variables and slots out of the next.
    void SetUp() override { expansionState() = ExpansionState(); }
    void TearDown() override { expansionState() = ExpansionState(); }
    bool run(const QString& line) {
        QString copy = line;
        return executor.execute(copy);
    }
    VMScriptExecutor executor;
};

TEST_F(ExpanderStatements, DimDeclaresNamesAndArrays) {
    ASSERT_TRUE(run("dim $name, #count, $list[2], other"));
    const ExpansionState& state = expansionState();
    // "$list[2]" declares elements 0 to 2, "#" names are numeric, and "other" has no sign and is
    // not recorded in either list.
    EXPECT_EQ(state.textVarNames, (std::vector<QString>{"$name", "$list[0]", "$list[1]", "$list[2]"}));
    EXPECT_EQ(state.numericVarNames, std::vector<QString>{"#count"});
    EXPECT_EQ(state.slotCount, 13);
    EXPECT_TRUE(run("$list[1] = b"));
    EXPECT_TRUE(run("#count = 2 + 3 * 4"));
    // "2 + 3 * 4" is worked left to right: (2+3)*4 gives 20, not 14.
    EXPECT_EQ(ExpandText("$list[1]/#count"), "b/20");
}

struct AssignCase {
    const char* line;
    bool ok;
    const char* slot1; // "%S1%" or "%V1%" afterwards
};

class Assignments : public ExpanderStatements, public ::testing::WithParamInterface<AssignCase> {};

TEST_P(Assignments, SetTheSlot) {
    expansionState().setTextSlot(1, "old");
    expansionState().setNumericSlot(1, 9);
    EXPECT_EQ(run(GetParam().line), GetParam().ok) << GetParam().line;
    // Expands the first four characters of the line in upper case, which is the slot name. For
    // "%s1%" this reads "%S1%" and shows that the lower-case form left the slot at "old".
    EXPECT_EQ(ExpandText(QString::fromUtf8(GetParam().line).left(4).toUpper()),
              QString::fromUtf8(GetParam().slot1));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Assignments,
    ::testing::Values(AssignCase{"%V1% = 2 + 3 * 4", true, "20"}, AssignCase{"%V1% = 2+3", false, "9"},
                      AssignCase{"%V1% = 7 \\ 2", true, "3"}, AssignCase{"%V1% = 1 / 0", false, "9"},
                      AssignCase{"%S1% =   a [SPC]b  ", true, "a  b"}, AssignCase{"%S1% = [empty]", true, ""},
                      AssignCase{"%S1% = str.touppercase(ab)", true, "AB"},
                      AssignCase{"%S1% = str.replace( a-b ,-,[empty])", true, "ab"},
                      AssignCase{"%S1% = str.substring(abcdef,2,3)", true, "bcd"},
                      AssignCase{"%S1% = str.nothing(x)", true, "old"},
                      AssignCase{"%s1% = lower case", true, "old"}));

TEST_F(ExpanderStatements, FileMarkersAndSettings) {
    QTemporaryDir dir;
    // The trailing "/" lets a bare file name be joined to the folder; the folder is cleared at the
    // end of the test.
    statements::setTestFolder(dir.path() + "/");
    QFile file(dir.filePath("notes.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("one [BR]\ntwo");
    file.close();
    EXPECT_TRUE(run("%S2% = \\\\rawfile:notes.txt"));
    // A raw load keeps "[BR]", turns the newline into CR LF and adds a final CR LF.
    EXPECT_EQ(expansionState().textSlot(2), "one [BR]\r\ntwo\r\n");
    EXPECT_TRUE(run("%S2% = file.loadfile notes.txt"));
    // A loadfile load turns "[BR]" into CR LF as well.
    EXPECT_EQ(expansionState().textSlot(2), "one \r\n\r\ntwo\r\n");

    EXPECT_TRUE(run("defvar 20"));
    EXPECT_EQ(expansionState().slotCount, 20);
    EXPECT_TRUE(run("parsevar RECURSIVE"));
    EXPECT_EQ(expansionState().mode, ExpansionMode::Recursive);
    EXPECT_TRUE(run("$q.setindex 12"));
    EXPECT_EQ(expansionState().questionIndex, 12);
    // An index of 40000 is refused and the earlier 12 stays.
    EXPECT_FALSE(run("%qindex% = 40000"));
    EXPECT_EQ(expansionState().questionIndex, 12);
    statements::setTestFolder({});
}

// The element name is expanded first, so the index is a variable; a declared element name
// written out gives its value as the name.
TEST_F(ExpanderStatements, ArraySetAndSort) {
    ASSERT_TRUE(run("dim #i, $a[2]"));
    for (const char* value : {"b", "A", "c"}) {
        // "#i" is expanded inside the element name, so each pass writes the next element of $a.
        EXPECT_TRUE(run(QString("$_array.setvalue($a[#i] = %1)").arg(value)));
        EXPECT_TRUE(run("#i = #i + 1"));
    }
    EXPECT_TRUE(run("$_array.sort($a[])"));
    EXPECT_EQ(ExpandText("$_array.join($a[],-)"), "A-b-c");
}

} // namespace
} // namespace velmora::script::vms
