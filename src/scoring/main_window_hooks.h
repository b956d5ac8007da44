#pragma once
// The scoring side of the main question window: the point values when it opens, the running
// score after every judgement, the question print and the end of the test (steps 2 to 8 of the
// end routine). Start-up installs these into the window's hooks before the window opens.

#include <QString>
#include <functional>

namespace velmora::data {
class TestData;
}
namespace velmora::delivery {
struct DeliveryHooks;
}

namespace velmora::scoring {

class ScoreKeeper;

struct ScoringHookOptions {
    std::function<QString()> customReportText;         // the script's report text
    std::function<QString(const QString&)> substitute; // "<%" "%>" substitution for printing
    std::function<void()> removeKeyboardHook;          // the script events' keyboard hook
    std::function<void()> writeFinalResult;            // networked tests only
};

// Fills computePointValues, recomputeScore, printQuestion and endRoutine of hooks. keeper and
// data must outlive the main window. The end closes the main window with done(Accepted).
void installScoringHooks(delivery::DeliveryHooks& hooks, data::TestData& data, ScoreKeeper& keeper,
                         ScoringHookOptions options = {});

} // namespace velmora::scoring
