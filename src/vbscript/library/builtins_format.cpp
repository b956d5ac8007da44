// FormatNumber, FormatCurrency, FormatPercent, GetLocale and SetLocale.
#include "vbscript/core/builtins_lib.h"
#include "vbscript/core/numfmt.h"
#include "vbscript/library/library.h"

namespace vbs {

namespace {

using Args = std::span<Value>;

using Formatter = std::u16string (*)(double, const NumberFormat&, const LocaleInfo&);

// FormatX(expression[, digits[, leadingDigit[, parens[, groupDigits]]]])
template <Formatter F> Result<Value> fnFormat(BuiltinContext&, Args args) {
    // Null is a type mismatch here, not a Null result.
    if (args[0].deref().isNull()) return ErrorCode::TypeMismatch;
    VBS_TRY(value, lib::number(args[0]));
    NumberFormat format;
    // The four optional arguments map in order onto these fields. A missing argument keeps the
    // field's NumberFormat default, which optionalLong receives as its fallback.
    int* fields[] = {&format.digits, &format.leadingDigit, &format.parensForNegative,
                     &format.groupDigits};
    for (std::size_t i = 0; i < 4; ++i) {
        VBS_TRY(n, lib::optionalLong(args, i + 1, *fields[i]));
        *fields[i] = n;
    }
    // Only digits is range-checked, from -1 to 99.
    if (format.digits < -1 || format.digits > 99) return ErrorCode::InvalidProcedureCall;
    return Value::string(F(value, format, currentLocale()));
}

Result<Value> fnGetLocale(BuiltinContext&, Args) {
    return Value::long_(static_cast<std::int32_t>(currentLocale().lcid));
}

// SetLocale(lcid or tag): returns the locale that was in effect; 0 restores the user's.
Result<Value> fnSetLocale(BuiltinContext&, Args args) {
    // The LCID is read before any change, so every successful path returns the locale that was in
    // effect.
    const std::int32_t previous = static_cast<std::int32_t>(currentLocale().lcid);
    if (!lib::given(args, 0)) {
        // With no argument, the environment locale is restored.
        setCurrentLocale(environmentLocale());
        return Value::long_(previous);
    }
    const Value& v = args[0].deref();
    bool found = false;
    const LocaleInfo* locale = nullptr;
    // A text that does not read as a number is taken as a locale tag. Numeric texts and other
    // values go through longArg as an LCID.
    if (v.isString() && !parseNumericText(v.asString())) {
        std::string tag;
        for (char16_t c : v.asString())
            tag += c < 128 ? static_cast<char>(c) : '?';
        // An empty tag and an LCID of 0 both select the environment locale, and both count as
        // found.
        locale = tag.empty() ? &environmentLocale() : &localeByTag(tag, &found);
        if (tag.empty()) found = true;
    } else {
        VBS_TRY(lcid, lib::longArg(v));
        locale = lcid == 0 ? &environmentLocale()
                           : &localeByLcid(static_cast<std::uint32_t>(lcid), &found);
        if (lcid == 0) found = true;
    }
    // Nothing changes when the lookup fails, and the current locale stays in effect.
    if (!found) return ErrorCode::CurrentLocaleNotSupported; // an unknown LCID or tag
    setCurrentLocale(*locale);
    return Value::long_(previous);
}

} // namespace

void registerFormatBuiltins(BuiltinRegistry& registry) {
    registry.addFunction("FormatNumber", fnFormat<formatNumberText>, 1, 5);
    registry.addFunction("FormatCurrency", fnFormat<formatCurrencyText>, 1, 5);
    registry.addFunction("FormatPercent", fnFormat<formatPercentText>, 1, 5);
    registry.addFunction("GetLocale", fnGetLocale, 0, 0);
    registry.addFunction("SetLocale", fnSetLocale, 0, 1);
}

} // namespace vbs
