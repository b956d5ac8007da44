/*
 * Finds script property names in the switch table and converts switch text to and from Booleans in
 * the referenced definition.
 */
#include "data/test_property.h"

namespace velmora::data {

std::optional<TestProperty> testPropertyByName(QStringView name) {
    for (const TestPropertyInfo& info : TestProperties)
        if (name.compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0) return info.property;
    return std::nullopt;
}

const TestPropertyInfo& testPropertyInfo(TestProperty property) {
    // The enum and the table come from one macro list in the same order, so each enumerator value
    // indexes its own entry.
    return TestProperties[static_cast<std::size_t>(property)];
}

BooleanRead switchTextToBoolean(const QString& text) {
    if (text.isEmpty()) return {false, false};
    // For example, "yes" gives a type mismatch, "2" gives true and "0" gives false.
    if (!isDecimalNumber(text)) return {false, true};
    return {text.trimmed().toDouble() != 0.0, false};
}

BooleanRead clsTestProperty::get(TestProperty property) const {
    return switchTextToBoolean(definition_.text(testPropertyInfo(property).field));
}

bool clsTestProperty::set(TestProperty property, bool value) {
    return definition_.setText(testPropertyInfo(property).field,
                               value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace velmora::data
