/*
 * Expands the VELMORA_MAIN_CONTROLS table into one constant array of ControlDesign entries in
 * table order. It returns the array whole or finds an entry by exact name, giving an empty
 * optional when none matches.
 */
#include "delivery/main_design.h"

#include <array>

namespace velmora::delivery {

namespace {
constexpr std::array kControls = {
#define VELMORA_X(name, parent, kind, left, top, width, height, caption, visible)                  \
    ControlDesign{#name, parent, ControlKind::kind, left, top, width, height, caption, visible},
    VELMORA_MAIN_CONTROLS(VELMORA_X)
#undef VELMORA_X
};
} // namespace

std::span<const ControlDesign> mainControls() {
    return kControls;
}

std::optional<ControlDesign> mainControl(const QString& name) {
    for (const ControlDesign& c : kControls)
        if (name == QLatin1String(c.name)) return c;
    return std::nullopt;
}

} // namespace velmora::delivery
