// For...Next. A loop keeps its state in three values: a reference to the counter variable (the
// start value until the loop begins), the end value and the step. The counter is an ordinary
// variant: Next adds the step to whatever the counter holds (an Integer counter becomes a Long
// past 32767, a Long one a Double) and the loop goes on while the counter has not passed the end.
#include "vbscript/core/interp.h"

namespace vbs {

namespace {

bool isCountTag(Tag t) {
    return t == Tag::Integer || t == Tag::Long || t == Tag::Byte;
}

bool pastEnd(int64_t i, int64_t end, int64_t step) {
    return step >= 0 ? i > end : i < end;
}

} // namespace

// Whether the counter has passed the end, for any kind of numbers.
bool Interpreter::forPastEnd(const Value* state, bool& past) {
    const Value& var = *state[0].refTarget();
    if (isCountTag(var.tag()) && isCountTag(state[1].tag()) && isCountTag(state[2].tag())) {
        past = pastEnd(var.asInt(), state[1].asInt(), state[2].asInt());
        return true;
    }
    auto c = compare(var, state[1]);
    if (!c.ok()) return raise(c.takeError());
    auto step = toDouble(state[2]);
    if (!step.ok()) return raise(step.takeError());
    past =
        step.value() >= 0 ? c.value() == CompareResult::Greater : c.value() == CompareResult::Less;
    return true;
}

bool Interpreter::forBegin(const ForStmt* f, Value* state, bool& enter) {
    for (Value* v : {&state[0], &state[1], &state[2]}) {
        if (v->isObject() && !resolveDefault(*v)) return false;
        auto n = toNumeric(*v);
        if (!n.ok()) return raise(n.takeError());
        *v = n.take();
        if (v->tag() == Tag::Boolean) *v = Value::integer(int16_t(v->asInt()));
        if (v->isNull()) return raise(ErrorCode::InvalidUseOfNull);
    }
    Value* var = variableAddress(f->var.get(), true);
    if (!var) return raise(ErrorCode::InvalidForLoopControl);
    Value from = std::move(state[0]);
    // a counter counting whole numbers is a Long unless start, end and step are all Integers
    if (isCountTag(from.tag()) && isCountTag(state[1].tag()) && isCountTag(state[2].tag())) {
        bool narrow =
            from.tag() != Tag::Long && state[1].tag() != Tag::Long && state[2].tag() != Tag::Long;
        if (narrow)
            *var = Value::integer(int16_t(from.asInt()));
        else
            var->setLong(from.asInt());
    } else {
        *var = std::move(from);
    }
    state[0] = Value::ref(var);
    bool past;
    if (!forPastEnd(state, past)) return false;
    enter = !past;
    return true;
}

bool Interpreter::forStep(const ForStmt* f, Value* state, bool& again) {
    if (!tick()) return false;
    auto fail = [&](ScriptError e) {
        setLocation(f->line, f->column);
        return raise(std::move(e));
    };
    if (!state[0].isRef()) return fail(makeError(ErrorCode::ForLoopNotInitialized));
    Value* var = state[0].refTarget();
    if (var->isObject() && !resolveDefault(*var)) return false;
    auto next = binaryOperation(BinaryOp::Add, *var, state[2]);
    if (!next.ok()) return fail(next.takeError());
    *var = next.take();
    bool past;
    if (!forPastEnd(state, past)) return false;
    again = !past;
    return true;
}

} // namespace vbs
