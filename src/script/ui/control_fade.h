#pragma once
// FadeIn and FadeOut of a control of the canvas window: the control's opacity moves by Speed
// steps of 255 every 10 ms (Speed 255 or more: at once), the windows stay painted meanwhile and
// the script goes on when the fade has ended. A fade in shows the control first; a fade out
// hides it at the end.

#include <QString>

class QWidget;

namespace velmora::script {

inline constexpr int kFadeStepMs = 10;
inline constexpr int kFadeLevels = 255;

// The fade's length in milliseconds for Speed (at least one step; 0 for Speed 255 and above).
int fadeDurationMs(int speed);

// The control of window named name, without regard to case; "name(i)" is element i of a control
// array. nullptr when there is none.
QWidget* namedControl(QWidget& window, const QString& name);

void fadeControl(QWidget& control, int speed, bool in);

} // namespace velmora::script
