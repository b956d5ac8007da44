#pragma once
// Geometry of the host window's progress box, in twips. The box holds the splash picture and
// the status panel (a label and two progress bars).

#include <QPoint>
#include <QSize>

namespace velmora {

inline constexpr QSize kProgressBoxMinimum{2745, 720};
inline constexpr QSize kStatusPanelSize{2580, 555};
inline constexpr int kStatusPanelInset = 165;

struct ProgressBoxLayout {
    QSize box;
    QPoint panel;     // top-left of the status panel inside the box
    QSize hostWindow; // valid only when the host window is shrunk to the panel
    bool shrinkHost = false;
};

// Size the box to the picture (never below the minimum) and put the panel 165 in from the
// box's bottom-right corner.
ProgressBoxLayout layoutForPicture(QSize pictureTwips);

// After the start handlers: a box without a picture (still at the minimum size) gets the panel
// at its top-left; with the background hidden the panel sits at 15, 15, the box is 90 larger
// than the panel and the host window takes the panel's size.
ProgressBoxLayout finishLayout(ProgressBoxLayout layout, bool showBackground);

} // namespace velmora
