#pragma once
// The key tables of the appearance settings: one table per reading window, in the order in which
// a setting line is compared with the keys. A row names its key (a leading "." stands for the
// window's own prefix: ".font" is "correct.font" for the correct feedback window), the form of
// its value, what it does, the controls it does it to and the interface default those controls
// take first. A key with two effects has two rows; every row whose key matches is applied.

#include "script/control_members.h"
#include "script/script_state.h"

#include <array>
#include <span>

namespace velmora::script {

enum class ValueForm : std::uint8_t {
    Text,         // used as written
    ExpandedText, // passed through ExpandText
    Number,
    Colour,
    Switch,       // the whole line is the phrase
    SwitchPrefix, // the line's first characters (as many as the phrase has) are the phrase
};

enum class KeyEffect : std::uint8_t {
    Member,           // the value set as the member of every target
    Show,             // the targets shown (a switch "... on")
    Hide,             // the targets hidden (a switch "... off")
    PanelBackground,  // the background of a window or panel (its children keep their colours)
    StateCaption,     // a caption of the script state, and the targets' Caption
    ConfirmExitOff,   // End ends the test without asking
    QuestionTextSize, // the main window's text size control (setTextSizeRange)
    MergeBackground,  // the window takes the hidden host window's colour
};

// Which interface default the targets take before the blocks are read.
enum class InterfaceDefault : std::uint8_t { None, Font, TextSize, TextColor, BackColor };

// The controls of a key by objectName (every control of that name, control arrays included);
// "" is the window itself; nullptr ends the list.
inline constexpr std::size_t kMaxAppearanceTargets = 6;
using AppearanceTargets = std::array<const char*, kMaxAppearanceTargets>;

struct AppearanceKey {
    const char* key;
    ValueForm form;
    KeyEffect effect;
    ControlMember member = ControlMember::Caption; // for KeyEffect::Member
    AppearanceTargets targets{};
    InterfaceDefault fallback = InterfaceDefault::None;
    QString ScriptState::*caption = nullptr; // for KeyEffect::StateCaption
};

struct AppearanceWindow {
    const char* word;   // the word the window passes (its key prefix or its script name)
    const char* prefix; // what a leading "." of its keys stands for
    std::span<const AppearanceKey> keys;
    bool takesDefaults;  // the interface defaults first (not the main and the document window)
    bool runsStatements; // every setting line is also a VMScript statement (the main window)
};

// The table of a window word (any case), or nullptr for a window that reads no settings.
const AppearanceWindow* appearanceWindow(const QString& word);

// The key as the window compares it: the prefix put in place of a leading ".".
QString appearanceKeyText(const AppearanceKey& key, const AppearanceWindow& window);

} // namespace velmora::script
