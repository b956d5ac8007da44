// Script class instances and the Err object.
#include "vbscript/core/interp.h"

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

// Err.Raise number [, source [, description [, helpfile [, helpcontext]]]]. A script error
// number is 1 to 65535; an HRESULT of the script facility (&H800A....) stands for its low word,
// E_OUTOFMEMORY for error 7. Arguments left out keep the source, a description given to the
// last error, the help file and context that the Err object holds and has not cleared.
static Result<Value> raiseError(ErrObject& err, std::span<Value> args) {
    if (args.empty() || args.size() > 5) return ErrorCode::WrongNumberOfArguments;
    auto n = toLong(args[0]);
    if (!n.ok()) return n.takeError();
    int32_t number = n.value();
    auto code = uint32_t(number);
    if ((code & 0xFFFF0000u) == 0x800A0000u) number = int32_t(code & 0xFFFFu);
    if (code == 0x8007000Eu) number = errorNumber(ErrorCode::OutOfMemory);
    if (number == 0 || number > 0xFFFF) return ErrorCode::InvalidProcedureCall;
    auto present = [&](size_t i) { return i < args.size() && args[i].tag() != Tag::Error; };
    ScriptError e = makeError(number);
    if (!err.source.empty()) e.source = err.source;
    // a description the last error was given (not its number's own text) carries over
    if (!err.description.empty() && err.description != makeError(err.number).description)
        e.description = err.description;
    for (size_t i = 1; i < 3; ++i) {
        if (!present(i)) continue;
        auto text = vbs::toString(args[i]);
        if (!text.ok()) return text.takeError();
        (i == 1 ? e.source : e.description) = text.take();
    }
    if (present(3)) {
        auto text = vbs::toString(args[3]);
        if (!text.ok()) return text.takeError();
        err.helpFile = text.take();
    }
    if (present(4)) {
        auto context = toLong(args[4]);
        if (!context.ok()) return context.takeError();
        err.helpContext = context.value();
    }
    return e;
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
    if (is(name, u"raise")) return raiseError(*this, args);
    return ErrorCode::NotSupported;
}

} // namespace vbs
