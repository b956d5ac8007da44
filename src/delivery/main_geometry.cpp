/*
 * Holds every main-window control's rectangle in twips, seeded from the design table, and
 * recomputes them when the window's inner size changes. resize works inward: the panel follows the
 * window, the viewport follows the panel, and the scroll bar and canvas width follow the viewport.
 * The top-row buttons line up from the viewport's right edge, and the bottom-row buttons line up
 * right to left from the window width. moveTimeToScorePlace reads picScoreBack's left, so it must
 * run after resize. The grip functions turn a pointer position into a new size, or nothing when
 * out of range.
 */
#include "delivery/main_geometry.h"

#include "delivery/main_design.h"

namespace velmora::delivery {

MainGeometry::MainGeometry() {
    for (const ControlDesign& c : mainControls())
        rects_.insert(QLatin1String(c.name), {c.left, c.top, c.width, c.height});
}

void MainGeometry::resize(int w, int h, bool printVisible) {
    rects_["picScoreBack"].left = w - 3420;
    TwipsRect& panel = rects_["picMainBack"];
    panel.width = w - 270;
    // Leaves 150 plus 500 twips below the panel for the button row; for example h 7200 and top 600
    // give 5950.
    panel.height = h - 150 - panel.top - 500;
    TwipsRect& viewport = rects_["picQScroll"];
    viewport.width = panel.width - 255;
    viewport.height = panel.height - 480 - viewport.top;
    rects_["picQuestionArea"].width = viewport.width;
    TwipsRect& bar = rects_["Scroll1"];
    // The bar's left is inside the viewport, so it ends 15 twips short of the viewport's right
    // edge.
    bar.left = viewport.width - 15 - bar.width;
    bar.height = viewport.height - 30;

    TwipsRect& print = rects_["cmdPrint"];
    TwipsRect& help = rects_["cmdHelp"];
    print.left = viewport.right() - print.width;
    // With Print hidden, Help takes Print's place at the viewport's right edge instead of sitting
    // 30 twips left of it.
    help.left = printVisible ? print.left - 30 - help.width : viewport.right() - help.width;
    TwipsRect& sizeLabel = rects_["lblTextSize"];
    sizeLabel.left = help.left - 120 - sizeLabel.width;
    TwipsRect& sizeBar = rects_["scrTextSize"];
    sizeBar.left = sizeLabel.left - 60 - sizeBar.width;

    rects_["lblQuestionPrompt"].top = panel.height - 430;
    const int buttonTop = panel.bottom() + 150;
    // End at the right, Next 360 left of it, then Back, Show Answers, Explanation 90 apart.
    int right = w - 120;
    int gap = 0;
    // For example, w 9600 with 1000-wide buttons gives End at 8480, Next at 7120, and Back at
    // 6030.
    for (const char* name : {"cmdExit", "cmdNext", "cmdBack", "cmdShowAnswers", "cmdExplanation"}) {
        TwipsRect& button = rects_[QLatin1String(name)];
        button.top = buttonTop;
        button.left = right - gap - button.width;
        right = button.left;
        gap = gap == 0 ? 360 : 90;
    }
    TwipsRect& grip = rects_["lblSizeHandle"];
    grip.left = w - grip.width;
    grip.top = h - grip.height;
}

void MainGeometry::moveTimeToScorePlace() {
    rects_["picTimeBack"].left = rects_["picScoreBack"].left - 100;
}

std::optional<int> gripDragWidth(int pointerX, int gripLeft, int gripWidth) {
    // For example, pointer 100, grip left 9000 and width 255 give 9370, which is kept.
    const int width = pointerX + 15 + gripWidth + gripLeft;
    // The limits themselves are rejected; nullopt makes the caller keep that dimension unchanged.
    if (width > 3750 && width < 15375) return width;
    return std::nullopt;
}

std::optional<int> gripDragHeight(int pointerY, int gripTop, int gripHeight) {
    const int height = pointerY + 15 + gripHeight + gripTop;
    if (height > 3750 && height < 11535) return height;
    return std::nullopt;
}

} // namespace velmora::delivery
