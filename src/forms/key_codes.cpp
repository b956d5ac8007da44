/*
 * Translates a Qt key and its modifiers into the key code and shift state that scripts see.
 * Digits, letters and function keys are worked out from their ranges. For any other key, the
 * keypad table is tried first when the keypad modifier is set, then the general table, and a key
 * in neither gives 0. The shift state adds together the masks of Shift, Ctrl and Alt.
 */
#include "forms/key_codes.h"

#include <utility>

namespace velmora::forms {

namespace {

using KeyCode = std::pair<int, int>;

// Keys whose code is not their character code.
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, 8},    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},      {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},      {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},         {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},       {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},        {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},          {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},        {Qt::Key_Print, 42},
    {Qt::Key_Insert, 45},      {Qt::Key_Delete, 46},
    {Qt::Key_Help, 47},        {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145}, {Qt::Key_Semicolon, 186},
    {Qt::Key_Equal, 187},      {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},      {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},     {Qt::Key_Slash, 191},
    {Qt::Key_QuoteLeft, 192},  {Qt::Key_BracketLeft, 219},
    {Qt::Key_Backslash, 220},  {Qt::Key_BracketRight, 221},
    {Qt::Key_Apostrophe, 222},
};

// The arithmetic keys of the numeric keypad.
constexpr KeyCode kKeypadCodes[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Comma, 110}, {Qt::Key_Slash, 111},
};

constexpr int kNumpadZero = 96;
constexpr int kFunctionKeyOne = 112;

// Linear search that returns the first match, or 0 when the key is absent; callers read 0 as "no
// code", so a zero code in a table would look like a miss.
template <std::size_t N> int lookUp(const KeyCode (&table)[N], int key) {
    for (const auto& [qtKey, code] : table)
        if (qtKey == key) return code;
    return 0;
}

} // namespace

int scriptKeyCode(int key, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Qt's values for 0-9 and A-Z are their character codes, so they pass through unchanged; with
    // the keypad modifier a digit moves up from 96, e.g. keypad 5 gives 96 + 5 = 101.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? kNumpadZero + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
    // F1 to F24 count up from 112: F3 gives 112 + 2 = 114.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return kFunctionKeyOne + (key - Qt::Key_F1);
    // Plus, Minus, Period, Comma and Slash are also in the general table with other codes, so the
    // keypad table must be tried first for keypad presses; keypad keys it lacks fall through to
    // the general table.
    if (keypad) {
        if (const int code = lookUp(kKeypadCodes, key)) return code;
    }
    return lookUp(kKeyCodes, key);
}

// Shift with Alt gives 1 | 4 = 5; the keypad and meta modifiers add nothing.
int scriptShiftState(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? kShiftMask : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? kCtrlMask : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? kAltMask : 0);
}

} // namespace velmora::forms
