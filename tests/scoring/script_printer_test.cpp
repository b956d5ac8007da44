// The print job scripts write into piece by piece, and the Printer object over it.
#include "scoring/printer_object.h"
#include "scoring/printer_output.h"
#include "scoring/script_printer.h"
#include "scoring_fixture.h"
#include "vbscript/engine.h"

#include <QFile>

namespace velmora::scoring {
namespace {

using testing::PdfOutput;
using testing::pdfPages;
using testing::pdfText;

// Print with a false second argument leaves the position after the text, a true one returns it to
// the left margin, and a CRLF inside the text starts a new line, so three lines reach the PDF.
TEST(ScriptPrinter, PiecesStayOnTheLineUntilALineBreak) {
    PdfOutput pdf;
    // scriptPrinter gives the same printer to every test, so its settings carry over between them.
    ScriptPrinter& printer = scriptPrinter();
    ASSERT_TRUE(printer.print("Alpha ", false));
    const double afterAlpha = printer.currentX();
    EXPECT_GT(afterAlpha, PrintLeftMargin);
    ASSERT_TRUE(printer.print("Beta", true));
    EXPECT_EQ(printer.currentX(), PrintLeftMargin);
    ASSERT_TRUE(printer.print("Gamma\r\nDelta", false));
    EXPECT_TRUE(printer.isOpen()); // the job stays open between the pieces
    ASSERT_TRUE(printer.endDoc());
    EXPECT_FALSE(printer.isOpen());
    EXPECT_EQ(pdfText(pdf.path()).trimmed().split("\n"),
              QStringList({"Alpha Beta", "Gamma", "Delta"}));
}

class PrinterObject : public ::testing::Test {
protected:
    // Each test gets a fresh engine with Printer as a named object, and a fresh PDF path.
    void SetUp() override { engine.addNamedObject(u"Printer", makePrinterObject(), false); }
    bool run(const char16_t* statement) {
        const bool ok = engine.executeStatement(statement);
        // The error number is kept for the test, and the engine's error is cleared so the next
        // statement starts clean.
        if (!ok) error = engine.error().number;
        engine.clearError();
        return ok;
    }
    PdfOutput pdf;
    vbs::Engine engine;
    int error = 0;
};

TEST_F(PrinterObject, PrintsPagesAndEndsTheJobOnEndDoc) {
    ASSERT_TRUE(run(u"Printer.FontSize = 14 : Printer.FontName = \"Arial\""));
    // Print joins its comma-separated values on one line, giving "One 2", and NewPage moves to
    // page 2.
    ASSERT_TRUE(run(u"Printer.Print \"One \", 2 : Printer.NewPage : Printer.Print \"Three\""));
    ASSERT_TRUE(run(u"If Printer.Page <> 2 Then Err.Raise 1000"));
    ASSERT_TRUE(run(u"Printer.EndDoc"));
    ASSERT_EQ(pdfPages(pdf.path()), 2);
    EXPECT_EQ(pdfText(pdf.path(), 1, 1).trimmed(), "One 2");
    EXPECT_EQ(pdfText(pdf.path(), 2, 2).trimmed(), "Three");
    EXPECT_EQ(scriptPrinter().font.size, 14);
    // Puts the shared printer's font back so later tests don't inherit size 14.
    scriptPrinter().font = PrintFont{"Arial", 10, false};
}

TEST_F(PrinterObject, KillDocLeavesNothingAndBadValuesAreErrors) {
    ASSERT_TRUE(run(u"Printer.Print \"secret\" : Printer.KillDoc"));
    EXPECT_FALSE(scriptPrinter().isOpen());
    // KillDoc ends the job without writing a file.
    EXPECT_FALSE(QFile::exists(pdf.path()));
    EXPECT_FALSE(run(u"Printer.FontSize = 0"));
    // A font size of 0 fails with error 5.
    EXPECT_EQ(error, 5);
    EXPECT_FALSE(run(u"Printer.Width = 5")); // read-only
    ASSERT_TRUE(run(u"Printer.CurrentY = 2000 : Printer.CurrentX = 1000"));
    EXPECT_EQ(scriptPrinter().currentY(), 2000);
    ASSERT_TRUE(run(u"Printer.Print \"late\" : Printer.EndDoc"));
    // the dropped job was the run's first; the next one is the second
    EXPECT_EQ(pdfText(pdfPathForJob(pdf.path(), 2)).trimmed(), "late");
}

} // namespace
} // namespace velmora::scoring
