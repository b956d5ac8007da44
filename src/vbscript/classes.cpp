// Script class instances and the Err object.
#include "vbscript/interp.h"

namespace vbs {

Result<Value> ClassInstance::invoke(std::u16string_view name, Invoke kind, std::span<Value> args) {
    if (!*alive_) return ErrorCode::ObjectRequired;
    return interp_->invokeClass(this, name, kind, args);
}

bool ClassInstance::hasMember(std::u16string_view name) const {
    int32_t m = cls_->find(name);
    return m >= 0 && cls_->members[size_t(m)].isPublic;
}

void ClassInstance::destroy() {
    if (!terminated && *alive_ && cls_->terminate) {
        terminated = true;
        addRef(); // keep alive while Class_Terminate runs
        interp_->terminateInstance(this);
        if (refCount() > 1) { // the terminator stored Me somewhere: let that reference own it
            release();
            return;
        }
    }
    delete this;
}

static bool is(std::u16string_view a, const char16_t* b) {
    return equalsNoCase(a, b);
}

bool ErrObject::hasMember(std::u16string_view n) const {
    return is(n, u"number") || is(n, u"description") || is(n, u"source") || is(n, u"helpfile") ||
           is(n, u"helpcontext") || is(n, u"raise") || is(n, u"clear");
}

Result<Value> ErrObject::invoke(std::u16string_view name, Invoke kind, std::span<Value> args) {
    bool assign = kind == Invoke::Let || kind == Invoke::Set;
    if (name.empty() || is(name, u"number")) {
        if (assign) {
            auto n = toLong(args.back());
            if (!n.ok()) return n.takeError();
            number = n.value();
            return Value();
        }
        return Value::long_(number);
    }
    auto textProp = [&](std::u16string& field) -> Result<Value> {
        if (assign) {
            auto s = toString(args.back());
            if (!s.ok()) return s.takeError();
            field = s.take();
            return Value();
        }
        return Value::string(field);
    };
    if (is(name, u"description")) return textProp(description);
    if (is(name, u"source")) return textProp(source);
    if (is(name, u"helpfile")) return textProp(helpFile);
    if (is(name, u"helpcontext")) {
        if (assign) {
            auto n = toLong(args.back());
            if (!n.ok()) return n.takeError();
            helpContext = n.value();
            return Value();
        }
        return Value::long_(helpContext);
    }
    if (is(name, u"clear")) {
        clear();
        return Value();
    }
    if (is(name, u"raise")) {
        if (args.empty() || args.size() > 5) return ErrorCode::WrongNumberOfArguments;
        auto n = toLong(args[0]);
        if (!n.ok()) return n.takeError();
        if (n.value() == 0) return ErrorCode::InvalidProcedureCall;
        auto present = [&](size_t i) { return i < args.size() && !(args[i].tag() == Tag::Error); };
        ScriptError e = makeError(n.value());
        if (!*errorMessage(n.value())) e.description = u"Unknown runtime error";
        if (present(1)) {
            auto s = toString(args[1]);
            if (!s.ok()) return s.takeError();
            e.source = s.take();
        }
        if (present(2)) {
            auto s = toString(args[2]);
            if (!s.ok()) return s.takeError();
            e.description = s.take();
        }
        return e;
    }
    return ErrorCode::NotSupported;
}

} // namespace vbs
