#pragma once
// Script objects whose members are one table: name and handler. A call reaches its handler with
// the arguments as they came from the script; the handler converts each to its parameter type
// (text, 32-bit integer, double, true/false) and a failed conversion reaches the script as the
// engine's error ("Type mismatch", "Argument not optional").

#include "script/script_values.h"
#include "vbscript/object.h"

#include <QString>
#include <span>
#include <type_traits>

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
    // The argument converted to the parameter type T (QString, bool, int or double).
    template <class T> vbs::Result<T> as(std::size_t i) const {
        if constexpr (std::is_same_v<T, QString>)
            return text(i);
        else if constexpr (std::is_same_v<T, bool>)
            return flag(i);
        else if constexpr (std::is_same_v<T, double>)
            return number(i);
        else
            return integer(i);
    }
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
// Results of members by their type.
inline vbs::Value toValue(const QString& text) {
    return textValue(text);
}
inline vbs::Value toValue(int number) {
    return vbs::Value::long_(number);
}
inline vbs::Value toValue(double number) {
    return vbs::Value::double_(number);
}
inline vbs::Value toValue(bool flag) {
    return vbs::Value::boolean(flag);
}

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
    // A call site keeps the member's place in the table.
    int32_t keepMember(std::u16string_view name) override {
        const Member<Self>* member = findMember(Self::members(), name);
        return member ? int32_t(member - Self::members().data()) : -1;
    }
    vbs::Result<vbs::Value> invokeKept(int32_t member, std::u16string_view, vbs::Invoke kind,
                                       std::span<vbs::Value> args) override {
        return Self::members()[std::size_t(member)].handler(static_cast<Self&>(*this),
                                                            Call(kind, args));
    }
};

// Handlers that read a value and take no arguments.
vbs::Result<vbs::Value> readOnly(const Call& call, vbs::Value value);

} // namespace velmora::script
