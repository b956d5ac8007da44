// Entering a procedure's frame, inline where the bytecode calls procedures.
#pragma once

#include "vbscript/core/bytecode.h"
#include "vbscript/core/interp.h"

namespace vbs {

constexpr int kMaxDepth = 100000; // nested calls; the native stack budget usually stops first

inline const Code& Interpreter::codeOf(const ProcDecl* proc) {
    if (!proc->code)
        proc->code = compileBody(proc->body, proc->slotCount, uint32_t(proc->params.size()));
    return *proc->code;
}

// An argument given by value. A reference into the caller's temporaries is to the copy of an
// array element (RefElement): the copy then goes back into the element after the call only
// when a procedure took it by reference.
inline void Interpreter::passByValue(Value& arg) {
    if (!arg.isRef()) return;
    Value* held = arg.refTarget();
    if (frame_->slots && held >= frame_->slots + frame_->firstTemp && held < &stack_[sp_])
        held[1] = Value();
    arg = Value(held->deref());
}

// Reserves the frame of a call: the procedure's variables and its code's temporaries.
inline bool Interpreter::enterFrame(const ProcDecl* proc, size_t& base) {
    const Code& code = codeOf(proc);
    char probe;
    auto here = reinterpret_cast<uintptr_t>(&probe);
    uintptr_t used = stackBase_ > here ? stackBase_ - here : here - stackBase_;
    if (!stack_.reach(sp_ + code.frameSize) || depth_ >= kMaxDepth ||
        (stackBase_ && used > stackBudget_))
        return raise(ErrorCode::OutOfStackSpace);
    if (!tick()) return false;
    base = sp_;
    sp_ += code.frameSize;
    return true;
}

// A call from bytecode: the arguments are the caller's temporaries (references for variables
// given to ByRef parameters) and move into the new frame.
inline bool Interpreter::callProcMoved(const ProcDecl* p, ClassInstance* me, Value* args,
                                       size_t count, Value* result) {
    if (count != p->params.size()) [[unlikely]]
        return checkArgumentCount(p, count);
    for (size_t i = 0; i < count; ++i)
        if (!p->params[i].byRef) passByValue(args[i]);
    size_t base = 0;
    if (!enterFrame(p, base)) return false;
    for (size_t i = 0; i < count; ++i)
        stack_[base + i] = std::move(args[i]);
    return runProcBody(p, me, base, result);
}

} // namespace vbs
