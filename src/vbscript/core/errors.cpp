// Error messages by number.
#include "vbscript/core/errors.h"

#include <string_view>

namespace vbs {

// errorMessage is produced by expanding the error table into switch cases. The makeError overloads
// build a ScriptError from the table's message or from the caller's own text.
const char* errorMessage(int32_t number) {
    switch (number) {
#define VBS_ERROR_CASE(name, num, message)                                                         \
    case num:                                                                                      \
        return message;
        VBS_ENUMERATE_ERRORS(VBS_ERROR_CASE)
#undef VBS_ERROR_CASE
    default:
        return "";
    }
}

static std::u16string widen(std::string_view s) {
    // Each byte becomes one UTF-16 unit unchanged; every message in the table is plain ASCII.
    return std::u16string(s.begin(), s.end());
}

ScriptError makeError(int32_t number) {
    std::u16string text = widen(errorMessage(number));
    // A number missing from the table still gets a description.
    if (text.empty()) text = u"Unknown runtime error";
    return ScriptError{number, std::move(text), u"Microsoft VBScript runtime error", {}};
}

ScriptError makeError(ErrorCode code) {
    return makeError(errorNumber(code));
}

ScriptError makeError(int32_t number, std::u16string description, std::u16string source) {
    return ScriptError{number, std::move(description), std::move(source), {}};
}

} // namespace vbs
