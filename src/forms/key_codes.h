#pragma once
// Key presses as scripts see them: the key code (the letters' and digits' capital character
// codes, 13 Enter, 27 Escape, 37 to 40 the arrows, 112 on F1 ...) and the shift state (1 Shift,
// 2 Ctrl, 4 Alt, added up).

#include <Qt>

namespace velmora::forms {

inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

// The key code of key; 0 for a key scripts have no code for.
int scriptKeyCode(int key, Qt::KeyboardModifiers modifiers);
int scriptShiftState(Qt::KeyboardModifiers modifiers);

} // namespace velmora::forms
