#pragma once
// The input dialog kinds "HotSpot" and "DragAndDrop": parse the request, show the window
// modally and show it again, after a message titled "Invalid Selection", while its result is
// empty. The pictures are read from the test data folder of the running test; the windows also
// keep the main window's answer text and read the current question's text.
//
// A picture that cannot be loaded (the hotspot picture or the background), or a drag-and-drop
// request without objects, is told in a message and gives an empty result. With
// VELMORA_UNATTENDED=1 no window opens: the request is written to standard error and the
// result is empty.

#include <QString>

namespace velmora::dialogs {

QString askHotSpot(const QString& request);
QString askDragAndDrop(const QString& request);

} // namespace velmora::dialogs
