#pragma once
// The numbers and texts of a question's display that need no pixels: the prompt line, the
// required choice count, the prefix, the counter and the set-up of the question scroll bar.

#include <QString>
#include <QStringList>
#include <array>

namespace velmora::delivery {

struct PromptInput {
    int correctCount = 0;         // correct flags among the eight choices
    bool revealSwitchOn = false;  // AllowRevealNumberOfCorrectChoices is "1"
    bool revealSwitchOff = false; // the same switch is exactly "0"
    bool weightZero = false;      // score weight "0"
    QString answerKind;           // "1", "2", "3" ...
};

QString promptText(const PromptInput& in);
// How many boxes the student must tick (0: any number).
int requiredChoiceCount(const PromptInput& in);

// prefixSetting is Question_Prefix after substitution: "none" (any case, trimmed) for none,
// empty for the position and ". ", otherwise the left-trimmed text.
QString questionPrefix(const QString& prefixSetting, int position);

QString counterText(int position, int count); // "3 of 40"

inline constexpr int kScrollMaxLimit = 32700;

struct ScrollSetup {
    bool visible = false;
    int canvasHeight = 0; // twips
    int currentY = 0;     // twips, after the set-up
    int maximum = 0;
    double factor = 1.0;
    int largeChange = 0;
};

// The canvas height and scroll bar after a question has been drawn down to currentY.
ScrollSetup setupScroll(int currentY, int viewportHeight);

// The scroll bar a script asks for (QSCommand.ShowScrollBar) with requestedHeight twips to
// scroll through (at most 32700): the area is made five times the pane's height and the bar
// covers the requested height, scaled when the area is higher than that.
ScrollSetup scriptScroll(int requestedHeight, int viewportHeight);

// Whole number rounded as the client rounds (halves to the even neighbour).
int roundHalfEven(double value);

} // namespace velmora::delivery
