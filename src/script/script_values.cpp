/*
 * Converts between Qt texts and variants and engine values. Texts pass as UTF-16 code units in
 * both directions. Variants are mapped by their type id, and engine values are mapped after
 * dereferencing.
 */
#include "script/script_values.h"

namespace velmora::script {

std::u16string toEngineText(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

QString fromEngineText(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

vbs::Value toEngineValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return vbs::Value::boolean(value.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UInt:
        // Int, Short and UInt all go through toInt() into an engine Long, while LongLong goes to
        // Double below.
        return vbs::Value::long_(value.toInt());
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::LongLong:
        return vbs::Value::double_(value.toDouble());
    default:
        // Every other type, an invalid variant included, is sent as its toString() text.
        return vbs::Value::string(toEngineText(value.toString()));
    }
}

QVariant fromEngineValue(const vbs::Value& value) {
    // A reference is followed first, so the tag checks see the value it points to.
    const vbs::Value& v = value.deref();
    if (v.tag() == vbs::Tag::Boolean) return v.asBool();
    if (v.isObject() || v.isArray()) return {};
    if (v.isNumber()) {
        const auto number = vbs::toDouble(v);
        // A number that fails to convert falls through to text conversion; if that fails too, the
        // result is an invalid QVariant.
        if (number.ok()) return number.value();
    }
    auto text = vbs::toString(v);
    return text.ok() ? QVariant(fromEngineText(text.value())) : QVariant();
}

} // namespace velmora::script
