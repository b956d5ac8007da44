/*
 * Keeps the expansion state's rules. Slot reads and writes outside 1..999 do nothing. Each
 * declared name is appended to its kind's table and raises slotCount so the new name's slot is
 * covered. expansionState hands out one function-local static instance, created on first call.
 */
#include "script/vmscript/expansion_state.h"

#include <algorithm>
#include <limits>

namespace velmora::script::vms {

namespace {

bool validSlot(int n) {
    return n >= 1 && n <= kSlotLimit;
}

} // namespace

int ExpansionState::declaredCount() const {
    const auto filled = [](const std::vector<QString>& names, size_t i) {
        return i < names.size() && !names[i].isEmpty();
    };
    // Counts positions while either table holds a non-empty name there, so 3 text names and 5
    // numeric names give 5.
    size_t i = 0;
    while (i < size_t(kNameLimit) && (filled(textVarNames, i) || filled(numericVarNames, i))) ++i;
    return int(i);
}

namespace {

int declare(ExpansionState& state, std::vector<QString>& table, const QString& name) {
    if (table.size() >= size_t(kNameLimit)) return 0;
    table.push_back(name);
    state.namedVarsActive = true;
    // slotCount becomes the declared count plus 9. After the first name it is 10, which covers
    // that name's slot: table size 1 + kFirstNamedSlot 10 - 1 = 10.
    state.slotCount = std::min(state.declaredCount() + 1 + 8, int(std::numeric_limits<short>::max()));
    return int(table.size()) + kFirstNamedSlot - 1;
}

} // namespace

int ExpansionState::declareTextName(const QString& name) {
    return declare(*this, textVarNames, name);
}

int ExpansionState::declareNumericName(const QString& name) {
    return declare(*this, numericVarNames, name);
}

void ExpansionState::setSlotCount(int count) {
    slotCount = std::clamp(count, int(std::numeric_limits<short>::min()),
                           int(std::numeric_limits<short>::max()));
}

bool ExpansionState::setModeWord(const QString& word) {
    // The word must match exactly after lower-casing; an unknown word returns false and leaves
    // mode as it was.
    const QString lower = word.toLower();
    if (lower == QLatin1String("recursive")) mode = ExpansionMode::Recursive;
    else if (lower == QLatin1String("normal")) mode = ExpansionMode::Normal;
    else if (lower == QLatin1String("none")) mode = ExpansionMode::None;
    else return false;
    return true;
}

void ExpansionState::setTextSlot(int n, const QString& value) {
    if (validSlot(n)) textSlots[size_t(n)] = value;
}

void ExpansionState::setNumericSlot(int n, double value) {
    if (validSlot(n)) numericSlots[size_t(n)] = value;
}

QString ExpansionState::textSlot(int n) const {
    return validSlot(n) ? textSlots[size_t(n)] : QString();
}

double ExpansionState::numericSlot(int n) const {
    return validSlot(n) ? numericSlots[size_t(n)] : 0.0;
}

ExpansionState& expansionState() {
    static ExpansionState state;
    return state;
}

} // namespace velmora::script::vms
