#pragma once
// The end of the test after the last review: the clock stops, the score report opens (when the
// test shows it), the student log is written, "onend" runs, the script keyboard hook goes, a
// networked test writes its result, and the client closes.

#include <QString>
#include <functional>

class QWidget;

namespace velmora::data {
class TestData;
}

namespace velmora::scoring {

class ScoreKeeper;

struct EndOfTest {
    data::TestData* data = nullptr;
    ScoreKeeper* keeper = nullptr;
    QWidget* mainWindow = nullptr;             // parent of the score report; shrunk when it loads
    std::function<void()> stopClock;           // Timer1 stops
    std::function<QString()> elapsedText;      // the main window's clock text
    std::function<QString()> customReportText; // a script's report text
    std::function<void()> removeKeyboardHook;  // the keyboard hook of script events
    std::function<void()> writeFinalResult;    // networked tests: "S-" score and "DONE"
    std::function<void()> closeClient;         // the main window closes and the program ends
};

// Steps 2 to 8 of doEndRoutine (step 1, the end review, is the main window's).
void runEndOfTest(const EndOfTest& end);

} // namespace velmora::scoring
