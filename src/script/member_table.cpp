/*
 * Implements the argument conversions of Call and the shared result helpers. An index past the
 * last argument gives "Argument not optional". A failed conversion returns the engine's own error.
 */
#include "script/member_table.h"

namespace velmora::script {

namespace {

vbs::ScriptError missing() {
    return vbs::makeError(vbs::ErrorCode::ArgumentNotOptional);
}

} // namespace

vbs::Result<QString> Call::text(std::size_t i) const {
    if (i >= args_.size()) return missing();
    // operator[] dereferences the argument, so a by-reference argument is converted by its value.
    auto value = vbs::toString((*this)[i]);
    if (!value) return value.takeError();
    return fromEngineText(value.value());
}

vbs::Result<std::int32_t> Call::integer(std::size_t i) const {
    if (i >= args_.size()) return missing();
    return vbs::toLong((*this)[i]);
}

vbs::Result<double> Call::number(std::size_t i) const {
    if (i >= args_.size()) return missing();
    return vbs::toDouble((*this)[i]);
}

vbs::Result<bool> Call::flag(std::size_t i) const {
    if (i >= args_.size()) return missing();
    return vbs::toBool((*this)[i]);
}

// Falls back to missingText both when the argument is absent and when it fails to convert. A type
// mismatch is therefore not reported.
QString Call::textOr(std::size_t i, const QString& missingText) const {
    if (i >= args_.size()) return missingText;
    auto value = text(i);
    return value ? value.value() : missingText;
}

bool Call::flagOr(std::size_t i, bool missingFlag) const {
    if (i >= args_.size()) return missingFlag;
    auto value = flag(i);
    return value ? value.value() : missingFlag;
}

vbs::Value textValue(const QString& text) {
    return vbs::Value::string(toEngineText(text));
}

vbs::Result<vbs::Value> readOnly(const Call& call, vbs::Value value) {
    // Only assignment is rejected. A read returns the value without checking how many arguments
    // came.
    if (call.assigning()) return vbs::makeError(vbs::ErrorCode::WrongNumberOfArguments);
    return value;
}

} // namespace velmora::script
