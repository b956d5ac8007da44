#pragma once
// The RegExp object (New RegExp, "VBScript.RegExp") and its Matches, Match and SubMatches
// collections.

#include "vbscript/core/object.h"
#include "vbscript/regexp/regexp.h"

#include <memory>
#include <string>

namespace vbs {

class RegExpObject final : public Object {
public:
    std::u16string typeName() const override { return u"IRegExp2"; }
    Result<Value> invoke(std::u16string_view name, Invoke kind, std::span<Value> args) override;
    bool hasMember(std::u16string_view name) const override;

private:
    Result<std::shared_ptr<const Regex>> compiled();
    Result<Value> test(const std::u16string& text);
    Result<Value> execute(const std::u16string& text);
    Result<Value> replace(const std::u16string& text, const std::u16string& replacement);
    // Replace with a function (GetRef): it receives the match, the submatches, the position and
    // the whole text, and returns the replacement.
    Result<Value> replaceWith(const std::u16string& text, Object& function);

    std::u16string pattern_;
    bool global_ = false;
    bool ignoreCase_ = false;
    bool multiline_ = false;
    // Compiled for the current pattern and flags; shared so that a replace function that
    // changes the pattern while Replace runs does not pull the expression away.
    std::shared_ptr<const Regex> regex_;
};

} // namespace vbs
