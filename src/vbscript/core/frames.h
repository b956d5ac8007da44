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

// Reserves the frame of a call: the procedure's variables and its code's temporaries. The native
// stack grows down; its limit is set when a run begins (none outside a run).
inline bool Interpreter::enterFrame(const ProcDecl* proc, size_t& base) {
    const Code& code = codeOf(proc);
    char probe;
    auto here = reinterpret_cast<uintptr_t>(&probe);
    if (!stack_.reach(sp_ + code.frameSize) || depth_ >= kMaxDepth || here < stackLimit_)
        [[unlikely]]
        return raise(ErrorCode::OutOfStackSpace);
    if (!tick()) return false;
    base = sp_;
    sp_ += code.frameSize;
    return true;
}

} // namespace vbs
