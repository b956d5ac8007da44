/*
 * Turns a key press in a picture window into a move, drop or cancel; the arrow keys take their
 * direction from a table and scale it by the step.
 */
#include "dialogs/picture_keys.h"

#include <QKeyEvent>

namespace velmora::dialogs {

namespace {

struct ArrowKey {
    int key;
    int dx, dy;
};

constexpr ArrowKey kArrows[] = {
    {Qt::Key_Left, -1, 0},
    {Qt::Key_Right, 1, 0},
    {Qt::Key_Up, 0, -1},
    {Qt::Key_Down, 0, 1},
};

} // namespace

PictureKeyAction pictureKeyAction(const QKeyEvent& event, int step) {
    const int key = event.key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return {PictureKey::Drop, {}};
    if (key == Qt::Key_Escape) return {PictureKey::Cancel, {}};
    // Step 5 with Shift gives a size of 50, so Left yields a delta of (-50, 0).
    const int size = event.modifiers() & Qt::ShiftModifier ? 10 * step : step;
    for (const ArrowKey& arrow : kArrows)
        if (arrow.key == key) return {PictureKey::Move, QPoint(arrow.dx * size, arrow.dy * size)};
    return {};
}

} // namespace velmora::dialogs
