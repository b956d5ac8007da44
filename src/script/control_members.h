#pragma once
// The Visual-Basic-style members of windows and controls, by control kind. A control's kind is
// found once, when its adaptor is made; a member name is found by a short hash scan; the pair
// gives the accessor directly. Geometry is in twips, colours are 0x00BBGGRR long values.

#include "script/member_table.h"

#include <QObject>
#include <optional>

namespace velmora::script {

// A container whose controls measure in pixels carries this property with this value.
inline constexpr char kScaleModeProperty[] = "ScaleMode";
inline constexpr int kScaleModePixels = 3;

// X(member)
#define VELMORA_CONTROL_MEMBERS(X)                                                                 \
    X(Caption)                                                                                     \
    X(Text) X(Visible) X(Enabled) X(Left) X(Top) X(Width) X(Height) X(ForeColor) X(BackColor)      \
        X(FontName) X(FontSize) X(FontBold) X(FontItalic) X(FontUnderline) X(Value) X(ListIndex)   \
            X(ListCount) X(List) X(Interval) X(ToolTipText) X(Tag) X(Name) X(Index) X(Min) X(Max)  \
                X(Locked) X(AddItem) X(RemoveItem) X(Clear) X(SetFocus) X(Move) X(Refresh)         \
                    X(ZOrder) X(Show) X(Hide) X(Checked)

enum class ControlMember : std::uint8_t {
#define VELMORA_X(name) name,
    VELMORA_CONTROL_MEMBERS(VELMORA_X)
#undef VELMORA_X
};
inline constexpr int kControlMemberCount = 0
#define VELMORA_X(name) +1
    VELMORA_CONTROL_MEMBERS(VELMORA_X)
#undef VELMORA_X
    ;

std::optional<ControlMember> controlMemberByName(std::u16string_view name);

using ControlAccessor = vbs::Result<vbs::Value> (*)(QObject& control, const Call& call);

// The kind of a control: an index into the kind table.
int controlKindOf(const QObject& object);
// What TypeName() says for the kind ("CommandButton", "TextBox", "Form" ...).
const char16_t* controlKindName(int kind);
// The accessor of member for the kind, or nullptr when the kind has no such member.
ControlAccessor controlAccessor(int kind, ControlMember member);
// The kind's accessors by member number (nullptr where the kind has no such member).
const ControlAccessor* controlAccessors(int kind);
// The member a bare use of the control means (Caption, Text or Value), if any.
std::optional<ControlMember> defaultControlMember(int kind);

} // namespace velmora::script
