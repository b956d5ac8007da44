// Feeds arbitrary text to the regular expression compiler and matcher (first half of the input
// is the pattern, the rest the subject), the date text reader and the numeric text reader.
#include "vbscript/core/datetime.h"
#include "vbscript/core/numfmt.h"
#include "vbscript/regexp/regexp.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    const std::size_t half = text.size() / 2;
    const std::u16string pattern = text.substr(0, half);
    const std::u16string subject = text.substr(half);
    for (bool ignoreCase : {false, true}) {
        vbs::Regex re(pattern, {ignoreCase, !ignoreCase});
        re.setStepLimit(200'000);
        std::u16string out;
        (void)vbs::replaceMatches(re, subject, u"[$1$&$`$']", true, out);
    }
    const vbs::LocaleInfo& us = vbs::localeByLcid(1033);
    const vbs::LocaleInfo& de = vbs::localeByLcid(1031);
    (void)vbs::parseDateText(text, us, 2024);
    (void)vbs::parseDateText(text, de, 2024);
    if (const auto d = vbs::parseNumericText(text, us)) {
        (void)vbs::numberText(*d, us);
        (void)vbs::formatNumberText(*d, {}, de);
        (void)vbs::roundHalfEven(*d, 2);
    }
    return 0;
}
