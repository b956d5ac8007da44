/*
 * Implements the script-visible RegExp object. Assigning Pattern or a flag stores the value and
 * drops the cached compiled expression, and Test, Execute and Replace compile it lazily through
 * compiled() before searching. Execute wraps each hit in a Match, and Match.SubMatches and the
 * match list are read-only collections built on ValueCollection. Replace substitutes a string
 * through replaceMatches or, when given an object, calls that object once per match. A search that
 * hits its step limit raises the out-of-stack-space error instead of returning a partial result.
 */
#include "vbscript/library/regexp_object.h"

#include "vbscript/core/builtins_lib.h"
#include "vbscript/library/library.h"

#include <optional>
#include <vector>

namespace vbs {

namespace {

constexpr const char16_t* kRuntimeSource = u"Microsoft VBScript runtime error";

// Turns a compile failure into the script error raised when the expression is first used.
// TooComplex shares the out-of-stack-space code used for step limits, and any other error kind
// falls back to the general syntax error.
ScriptError patternError(RegexError error) {
    switch (error) {
    case RegexError::UnexpectedQuantifier:
        return makeError(5018, u"Unexpected quantifier", kRuntimeSource);
    case RegexError::ExpectedBracket:
        return makeError(5019, u"Expected ']' in regular expression", kRuntimeSource);
    case RegexError::ExpectedParen:
        return makeError(5020, u"Expected ')' in regular expression", kRuntimeSource);
    case RegexError::InvalidRange:
        return makeError(5021, u"Invalid range in character set", kRuntimeSource);
    case RegexError::TooComplex:
        return makeError(ErrorCode::OutOfStackSpace);
    default:
        return makeError(5017, u"Syntax error in regular expression", kRuntimeSource);
    }
}

// A search that runs past its step budget is reported like an over-complex pattern, so the script
// sees one error for both.
ScriptError stepLimitError() {
    return makeError(ErrorCode::OutOfStackSpace);
}

// A read-only, zero-based collection: Count, Item(i) (the default member), For Each.
class ValueCollection : public Object {
public:
    explicit ValueCollection(std::vector<Value> items) : items_(std::move(items)) {}

    // Any assignment is refused as a wrong argument count. Count answers only when called without
    // arguments; with arguments it falls through to NotSupported. An empty name is the default
    // member, so c(i) reads like c.Item(i).
    Result<Value> invoke(std::u16string_view name, Invoke kind, std::span<Value> args) override {
        if (kind == Invoke::Let || kind == Invoke::Set) return ErrorCode::WrongNumberOfArguments;
        if (equalsNoCase(name, u"Count") && args.empty())
            return Value::long_(static_cast<std::int32_t>(items_.size()));
        if (name.empty() || equalsNoCase(name, u"Item")) {
            if (args.size() != 1) return ErrorCode::WrongNumberOfArguments;
            VBS_TRY(index, lib::longArg(args[0]));
            // The sign test comes before the cast, so a negative index cannot wrap to a large
            // size_t. With 3 items only 0 to 2 pass, and Item(3) or Item(-1) raises
            // InvalidProcedureCall.
            if (index < 0 || static_cast<std::size_t>(index) >= items_.size())
                return ErrorCode::InvalidProcedureCall;
            return items_[index];
        }
        return ErrorCode::NotSupported;
    }
    bool hasMember(std::u16string_view name) const override {
        return equalsNoCase(name, u"Count") || equalsNoCase(name, u"Item");
    }
    // For Each yields the items in stored order.
    Result<std::unique_ptr<Enumerator>> enumerate() override {
        return std::unique_ptr<Enumerator>(std::make_unique<ListEnumerator>(items_));
    }

protected:
    std::vector<Value> items_;
};

class SubMatches final : public ValueCollection {
public:
    using ValueCollection::ValueCollection;
    std::u16string typeName() const override { return u"ISubMatches"; }
};

class MatchCollection final : public ValueCollection {
public:
    using ValueCollection::ValueCollection;
    std::u16string typeName() const override { return u"IMatchCollection2"; }
};

class Match final : public Object {
public:
    Match(std::u16string value, int firstIndex, std::vector<Value> subMatches)
        : value_(std::move(value)), firstIndex_(firstIndex), subMatches_(std::move(subMatches)) {}

    std::u16string typeName() const override { return u"IMatch2"; }
    Result<Value> invoke(std::u16string_view name, Invoke kind, std::span<Value> args) override {
        if (kind == Invoke::Let || kind == Invoke::Set) return ErrorCode::WrongNumberOfArguments;
        // An empty name is the default member, so using a Match as a value gives its matched text.
        if (name.empty() || equalsNoCase(name, u"Value")) return Value::string(value_);
        if (equalsNoCase(name, u"FirstIndex")) return Value::long_(firstIndex_);
        if (equalsNoCase(name, u"Length"))
            return Value::long_(static_cast<std::int32_t>(value_.size()));
        // Each access builds a new SubMatches from the stored group values, and the call's
        // arguments go to lib::indexResult together with that collection.
        if (equalsNoCase(name, u"SubMatches"))
            return lib::indexResult(Value::object(new SubMatches(subMatches_)), args);
        return ErrorCode::NotSupported;
    }
    bool hasMember(std::u16string_view name) const override {
        for (const char16_t* member : {u"Value", u"FirstIndex", u"Length", u"SubMatches"})
            if (equalsNoCase(name, member)) return true;
        return false;
    }

private:
    std::u16string value_;
    int firstIndex_;
    std::vector<Value> subMatches_;
};

// Captures holds start and end pairs: entries 0 and 1 span the whole match, and group g spans 2g
// and 2g+1. For text "abc" and caps {0,2, 1,2, -1,-1}, the Match is "ab" at 0 with submatches "b"
// and Empty. A group that did not take part (negative start, or end before start) becomes Empty.
Value makeMatch(std::u16string_view text, const Captures& caps) {
    std::vector<Value> groups;
    for (std::size_t g = 1; 2 * g + 1 < caps.size(); ++g) {
        const int s = caps[2 * g], e = caps[2 * g + 1];
        groups.push_back(s < 0 || e < s ? Value() : Value::string(text.substr(s, e - s)));
    }
    return Value::object(new Match(std::u16string(text.substr(caps[0], caps[1] - caps[0])), caps[0],
                                   std::move(groups)));
}

// The numeric order matters: invoke indexes its flags array by this value, so Global, IgnoreCase
// and Multiline must stay at 1, 2 and 3.
enum class Member { Pattern, Global, IgnoreCase, Multiline, Test, Execute, Replace };

const struct {
    const char16_t* name;
    Member member;
} kMembers[] = {
    {u"Pattern", Member::Pattern},
    {u"Global", Member::Global},
    {u"IgnoreCase", Member::IgnoreCase},
    {u"Multiline", Member::Multiline},
    {u"Test", Member::Test},
    {u"Execute", Member::Execute},
    {u"Replace", Member::Replace},
};

// Case-insensitive linear lookup. An empty name matches nothing, so RegExp has no default member.
std::optional<Member> findMember(std::u16string_view name) {
    for (const auto& m : kMembers)
        if (equalsNoCase(name, m.name)) return m.member;
    return std::nullopt;
}

} // namespace

bool RegExpObject::hasMember(std::u16string_view name) const {
    return findMember(name).has_value();
}

// Compiles once per pattern and flag set. A failed compile stays cached, so every later call
// reports the same error until Pattern or a flag is assigned. The returned shared pointer keeps
// the expression alive even if the cache is reset meanwhile.
Result<std::shared_ptr<const Regex>> RegExpObject::compiled() {
    if (!regex_)
        regex_ = std::make_shared<const Regex>(pattern_, RegexOptions{ignoreCase_, multiline_});
    if (regex_->error() != RegexError::None) return patternError(regex_->error());
    return regex_;
}

// Always searches from the start of the text, whatever Global says.
Result<Value> RegExpObject::test(const std::u16string& text) {
    VBS_TRY(regex, compiled());
    Captures caps;
    const MatchStatus status = regex->search(text, 0, caps);
    if (status == MatchStatus::StepLimit) return stepLimitError();
    return Value::boolean(status == MatchStatus::Found);
}

Result<Value> RegExpObject::execute(const std::u16string& text) {
    VBS_TRY(regex, compiled());
    std::vector<Value> matches;
    Captures caps;
    int position = 0;
    // The bound is <= so an empty match at the very end of the text can still be found.
    while (position <= static_cast<int>(text.size())) {
        const MatchStatus status = regex->search(text, position, caps);
        if (status == MatchStatus::StepLimit) return stepLimitError();
        if (status == MatchStatus::NotFound) break;
        matches.push_back(makeMatch(text, caps));
        if (!global_) break;
        // After an empty match the next search starts one past it, or the loop would find the same
        // spot forever. For example, a zero-width hit at 2 (caps {2,2}) resumes at 3.
        position = caps[1] > caps[0] ? caps[1] : caps[1] + 1;
    }
    return Value::object(new MatchCollection(std::move(matches)));
}

// String replacement, including any substitution syntax inside with, is handled by replaceMatches
// under the Global flag.
Result<Value> RegExpObject::replace(const std::u16string& text, const std::u16string& with) {
    VBS_TRY(regex, compiled());
    std::u16string out;
    if (replaceMatches(*regex, text, with, global_, out) == MatchStatus::StepLimit)
        return stepLimitError();
    return Value::string(std::move(out));
}

Result<Value> RegExpObject::replaceWith(const std::u16string& text, Object& function) {
    Ref<RegExpObject> self(this); // the function may drop the script's last reference
    VBS_TRY(regex, compiled());
    const bool global = global_; // the function may change the properties too
    std::u16string out;
    Captures caps;
    int position = 0, copied = 0;
    const int size = static_cast<int>(text.size());
    while (position <= size) {
        const MatchStatus status = regex->search(text, position, caps);
        if (status == MatchStatus::StepLimit) return stepLimitError();
        if (status == MatchStatus::NotFound) break;
        // The callback arguments are the match, then each group (Empty when unmatched), then the
        // match offset and the whole text. With two groups that is five arguments.
        std::vector<Value> args{Value::string(text.substr(caps[0], caps[1] - caps[0]))};
        for (std::size_t g = 1; 2 * g + 1 < caps.size(); ++g) {
            const int s = caps[2 * g], e = caps[2 * g + 1];
            args.push_back(s < 0 || e < s ? Value() : Value::string(text.substr(s, e - s)));
        }
        args.push_back(Value::long_(caps[0]));
        args.push_back(Value::string(text));
        // The callback is called through its default member as a Get.
        VBS_TRY(result, function.invoke(u"", Invoke::Get, args));
        VBS_TRY(piece, lib::text(result));
        // Copies the untouched text between the end of the previous match and the start of this
        // one, then the callback's text.
        out.append(text, copied, caps[0] - copied);
        out += piece;
        copied = caps[1];
        if (!global) break;
        position = caps[1] > caps[0] ? caps[1] : caps[1] + 1;
    }
    // Appends the tail after the last match. std::min keeps the start offset within the text.
    out.append(text, std::min(copied, size));
    return Value::string(std::move(out));
}

Result<Value> RegExpObject::invoke(std::u16string_view name, Invoke kind, std::span<Value> args) {
    const auto member = findMember(name);
    if (!member) return ErrorCode::NotSupported;
    const bool assign = kind == Invoke::Let || kind == Invoke::Set;
    // Indexed by the Member value. Slot 0 (Pattern) is unused and stays null.
    bool* flags[] = {nullptr, &global_, &ignoreCase_, &multiline_};
    switch (*member) {
    case Member::Pattern:
        if (!assign) return Value::string(pattern_);
        if (args.size() != 1) return ErrorCode::WrongNumberOfArguments;
        {
            VBS_TRY(pattern, lib::text(args[0]));
            pattern_ = std::move(pattern);
        }
        // Forces a recompile on next use. A replaceWith already running keeps its own shared copy
        // of the old expression.
        regex_.reset();
        return Value();
    case Member::Global:
    case Member::IgnoreCase:
    case Member::Multiline: {
        bool& flag = *flags[static_cast<int>(*member)];
        if (!assign) return Value::boolean(flag);
        if (args.size() != 1) return ErrorCode::WrongNumberOfArguments;
        VBS_TRY(value, toBool(args[0]));
        flag = value;
        regex_.reset();
        return Value();
    }
    case Member::Test:
    case Member::Execute: {
        // Test and Execute are methods only and take exactly one argument.
        if (assign || args.size() != 1) return ErrorCode::WrongNumberOfArguments;
        VBS_TRY(text, lib::text(args[0]));
        return *member == Member::Test ? test(text) : execute(text);
    }
    case Member::Replace: {
        if (assign || args.size() != 2) return ErrorCode::WrongNumberOfArguments;
        VBS_TRY(text, lib::text(args[0]));
        // Any non-null object is treated as the replace callback. Nothing falls through and is
        // converted as text.
        if (args[1].deref().isObject() && args[1].deref().asObject()) {
            Ref<Object> function(args[1].deref().asObject());
            return replaceWith(text, *function);
        }
        // The replacement converts without Boolean words: True replaces as "-1".
        const Value& replacement = args[1].deref();
        if (replacement.tag() == Tag::Boolean)
            return replace(text, replacement.asBool() ? u"-1" : u"0");
        VBS_TRY(with, lib::text(replacement));
        return replace(text, with);
    }
    }
    return ErrorCode::NotSupported;
}

// Both registered names share this factory, and each call yields a new object with an empty
// pattern and all flags off.
Result<Value> createRegExp(BuiltinContext&) {
    return Value::object(new RegExpObject);
}

void registerRegExpClass(BuiltinRegistry& registry) {
    registry.addCreatable("RegExp", createRegExp);
    registry.addCreatable("VBScript.RegExp", createRegExp);
}

} // namespace vbs
