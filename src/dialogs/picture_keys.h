#pragma once
// The keyboard way of the picture windows: the arrow keys move the hotspot cursor or the chosen
// object by one step (with Shift ten), Enter or Return places the marker or drops the object,
// Esc cancels the move.

#include <QPoint>

class QKeyEvent;

namespace velmora::dialogs {

enum class PictureKey { None, Move, Drop, Cancel };

struct PictureKeyAction {
    PictureKey kind = PictureKey::None;
    QPoint delta; // for Move: step or ten steps in the arrow's direction
};

PictureKeyAction pictureKeyAction(const QKeyEvent& event, int step);

} // namespace velmora::dialogs
