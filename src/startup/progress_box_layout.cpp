/*
 * Computes the progress box geometry in twips in two stages: first from the splash picture, then a
 * final adjustment once the background choice is known.
 */
#include "progress_box_layout.h"

#include <algorithm>

namespace velmora {

ProgressBoxLayout layoutForPicture(QSize pictureTwips) {
    ProgressBoxLayout layout;
    layout.box = QSize(std::max(pictureTwips.width(), kProgressBoxMinimum.width()),
                       std::max(pictureTwips.height(), kProgressBoxMinimum.height()));
    // For the minimum box this gives 2745-2580-165 = 0 and 720-555-165 = 0, so the panel sits at
    // 0, 0.
    layout.panel = QPoint(layout.box.width() - kStatusPanelSize.width() - kStatusPanelInset,
                          layout.box.height() - kStatusPanelSize.height() - kStatusPanelInset);
    return layout;
}

ProgressBoxLayout finishLayout(ProgressBoxLayout layout, bool showBackground) {
    // Only a box equal to the minimum is changed, which also covers a picture whose twips equal
    // the minimum exactly.
    if (layout.box != kProgressBoxMinimum) return layout;
    layout.panel = QPoint(0, 0);
    if (!showBackground) {
        layout.panel = QPoint(15, 15);
        // 2580 + 90 by 555 + 90 gives a 2670 by 645 box.
        layout.box = kStatusPanelSize + QSize(90, 90);
        layout.hostWindow = kStatusPanelSize;
        layout.shrinkHost = true;
    }
    return layout;
}

} // namespace velmora
