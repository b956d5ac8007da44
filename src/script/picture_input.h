#pragma once
// The hotspot and drag-and-drop answer windows live above the script engine; start-up installs
// them here so that the input forms ("input.hotspot", "%HOTSPOT%", "input.draganddrop") and the
// UserInput object reach them. Until one is installed a request gives an empty answer.

#include <QString>
#include <functional>

namespace velmora::script {

// The dialog kinds of the two windows, as the input forms name them.
inline constexpr char kHotSpotKind[] = "HotSpot";
inline constexpr char kDragAndDropKind[] = "DragAndDrop";

// Shows the window of kind for request and returns its result text.
using PictureInput = std::function<QString(const QString& kind, const QString& request)>;

void setPictureInput(PictureInput input);
// True for "HotSpot" and "DragAndDrop".
bool isPictureInputKind(const QString& kind);
// The installed window's answer; empty when none is installed or kind is another kind.
QString askPictureInput(const QString& kind, const QString& request);

} // namespace velmora::script
