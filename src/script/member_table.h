#pragma once
// Script objects whose members are one table: name and handler. A call reaches its handler with
// the arguments as they came from the script; the handler converts each to its parameter type
// (text, 32-bit integer, double, true/false) and a failed conversion reaches the script as the
// engine's error ("Type mismatch", "Argument not optional").

#include "script/script_values.h"
#include "vbscript/object.h"

#include <QString>
#include <span>

namespace velmora::script {

// One call of a member.
class Call {
public:
    Call(vbs::Invoke kind, std::span<vbs::Value> args) : kind_(kind), args_(args) {}

    vbs::Invoke kind() const { return kind_; }
    bool assigning() const { return kind_ == vbs::Invoke::Let || kind_ == vbs::Invoke::Set; }
    std::size_t size() const { return args_.size(); }
    const vbs::Value& operator[](std::size_t i) const { return args_[i].deref(); }
    // The assigned value of Let and Set (the last argument).
    const vbs::Value& assigned() const { return args_.back().deref(); }

    vbs::Result<QString> text(std::size_t i) const;
    vbs::Result<std::int32_t> integer(std::size_t i) const;
    vbs::Result<double> number(std::size_t i) const;
    vbs::Result<bool> flag(std::size_t i) const;
    // The same with a value for a missing argument.
    QString textOr(std::size_t i, const QString& missing) const;
    bool flagOr(std::size_t i, bool missing) const;

private:
    vbs::Invoke kind_;
    std::span<vbs::Value> args_;
};

// Unwraps a conversion or returns its error from the handler.
#define VELMORA_ARG(var, expr)                                                                     \
    auto var##Result_ = (expr);                                                                    \
    if (!var##Result_) return var##Result_.takeError();                                            \
    auto var = std::move(var##Result_.value())

vbs::Value textValue(const QString& text);

template <class Self> struct Member {
    const char16_t* name;
    vbs::Result<vbs::Value> (*handler)(Self& self, const Call& call);
};

template <class Self>
const Member<Self>* findMember(std::span<const Member<Self>> members, std::u16string_view name) {
    for (const Member<Self>& member : members)
        if (vbs::equalsNoCase(name, member.name)) return &member;
    return nullptr;
}

// An object over a member table: Self provides `static std::span<const Member<Self>> members()`.
template <class Self> class TableObject : public vbs::Object {
public:
    bool hasMember(std::u16string_view name) const override {
        return findMember(Self::members(), name) != nullptr;
    }
    vbs::Result<vbs::Value> invoke(std::u16string_view name, vbs::Invoke kind,
                                   std::span<vbs::Value> args) override {
        const Member<Self>* member = findMember(Self::members(), name);
        if (!member) return vbs::makeError(vbs::ErrorCode::NotSupported);
        return member->handler(static_cast<Self&>(*this), Call(kind, args));
    }
};

// Handlers that read a value and take no arguments.
vbs::Result<vbs::Value> readOnly(const Call& call, vbs::Value value);

} // namespace velmora::script
