/*
 * Describes the main question window as data: one X-macro row per fixed control, which
 * main_design.cpp turns into ControlDesign records served by the two functions below. Each row
 * names its container, so positions chain: a child's left and top add to those of its container.
 * The macro takes the expander as its argument, so other code can expand the same rows with a
 * different X.
 */
#pragma once
// The design of the main question window: every fixed control with its container, kind,
// position and size in twips (relative to its container) and caption. Control arrays
// (chkAnswer 1..8, opt 0..8, dropdown/textbox/listbox 0..4, button) are placed at run time.

#include <QString>
#include <optional>
#include <span>

namespace velmora::delivery {

// Rows name the kind without a prefix; the expander adds ControlKind::.
enum class ControlKind {
    Button,
    CheckBox,
    Label,
    Panel,
    Viewport,
    Canvas,
    ScrollBar,
    TextBox,
    MultiLineText,
    ComboList,
    Shape,
    FilledShape,
    Browser,
    SizeGrip
};

struct ControlDesign {
    // Filled from #name in the expander, so it is the row's identifier exactly as written, and
    // mainControl matches it case-sensitively.
    const char* name;
    const char* parent; // "" for the window itself
    ControlKind kind;
    // Twips relative to the container. lblElapsed at 60,120 inside picTimeBack at 2900,60 sits at
    // 2960,180 in the window.
    int left, top, width, height;
    const char* caption;
    // false for controls hidden in the design, such as cmdHelp, cmdPrint and Scroll1.
    bool visible;
};

// The window's design size (outer) and the inner area it gives (the client area).
inline constexpr int kMainDesignWidth = 8925;
inline constexpr int kMainDesignHeight = 6045;
// The inner area is 90 twips narrower and 405 twips shorter than the outer size.
inline constexpr int kMainInnerWidth = 8835;
inline constexpr int kMainInnerHeight = 5640;
// A design height only. resetAnswerControls sets the canvas to 50000 twips, and applyScroll sets
// it to the laid-out height.
inline constexpr int kCanvasDesignHeight = 99999;

// name, container, kind, left, top, width, height, caption, visible
#define VELMORA_MAIN_CONTROLS(X)                                                                   \
    X(chkMarkQuestion, "", CheckBox, 135, 150, 1575, 255, "Mark Question", true)                   \
    X(cmdReview, "", Button, 1800, 105, 1000, 345, "Review", true)                                 \
    X(picTimeBack, "", Panel, 2900, 60, 2415, 450, "", true)                                       \
    X(lblElapsed, "picTimeBack", Label, 60, 120, 1140, 225, "Elapsed Time", true)                  \
    X(lblElapsedData, "picTimeBack", Label, 1260, 120, 1095, 225, "00:00:00", true)                \
    X(picScoreBack, "", Panel, 5415, 60, 3300, 450, "", true)                                      \
    X(lblScore, "picScoreBack", Label, 60, 120, 1740, 225, "Score", true)                          \
    X(ScoreBar, "picScoreBack", Shape, 1860, 105, 1365, 255, "", true)                             \
    X(ScoreBarData, "picScoreBack", FilledShape, 1875, 120, 0, 225, "", true)                      \
    X(picMainBack, "", Panel, 135, 600, 8565, 4390, "", true)                                      \
    X(lblQCounter, "picMainBack", Label, 120, 90, 1500, 225, ". of .", true)                       \
    X(lblObjective, "picMainBack", Label, 1700, 90, 3000, 225, "", false)                          \
    X(scrTextSize, "picMainBack", ScrollBar, 5940, 30, 255, 315, "", true)                         \
    X(lblTextSize, "picMainBack", Label, 6255, 75, 795, 225, " Text Size", true)                   \
    X(cmdHelp, "picMainBack", Button, 7170, 45, 615, 285, "Help", false)                           \
    X(cmdPrint, "picMainBack", Button, 7815, 45, 615, 285, "Print", false)                         \
    X(picQScroll, "picMainBack", Viewport, 120, 360, 8310, 3550, "", true)                         \
    X(picQuestionArea, "picQScroll", Canvas, 0, -15, 8310, kCanvasDesignHeight, "", true)          \
    X(Scroll1, "picQScroll", ScrollBar, 8040, 15, 255, 3520, "", false)                            \
    X(lblQuestionPrompt, "picMainBack", Label, 120, 3960, 8310, 255, "", true)                     \
    X(cmdExplanation, "", Button, 1650, 5140, 1455, 345, "Explanation", false)                     \
    X(cmdShowAnswers, "", Button, 3195, 5140, 1455, 345, "Show Answers", true)                     \
    X(cmdBack, "", Button, 4740, 5140, 1215, 345, "< Back", true)                                  \
    X(cmdNext, "", Button, 6045, 5140, 1215, 345, "Next >", true)                                  \
    X(cmdExit, "", Button, 7620, 5140, 1095, 345, "End", true)                                     \
    X(lblSizeHandle, "", SizeGrip, 8580, 5385, 255, 255, "o", false)                               \
    X(cmdShowExhibit, "picQuestionArea", Button, 100, 0, 1455, 345, "Show Exhibit", false)         \
    X(txtAnswer, "picQuestionArea", TextBox, 100, 0, 6000, 345, "", false)                         \
    X(txtMultiLine, "picQuestionArea", MultiLineText, 100, 0, 6000, 1500, "", false)               \
    X(cmbList, "picQuestionArea", ComboList, 100, 0, 3000, 315, "", false)                         \
    X(picOptions, "picQuestionArea", Panel, 100, 0, 7310, 4200, "", false)                         \
    X(wb1, "picQuestionArea", Browser, 100, 0, 6000, 3000, "", false)

// Every row in table order, backed by static storage.
std::span<const ControlDesign> mainControls();
std::optional<ControlDesign> mainControl(const QString& name);

} // namespace velmora::delivery
