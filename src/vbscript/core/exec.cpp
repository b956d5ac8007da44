// The rules of statements over evaluated values: the time-out, On Error Resume Next, conditions,
// Dim/ReDim/Erase of arrays, Const and Randomize.
#include "vbscript/core/interp.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <thread>

namespace vbs {

bool Interpreter::checkTimeout() {
    if (!watchdog_.expired()) return true;
    timedOut_ = true;
    return raise(ErrorCode::TimeOut);
}

bool Interpreter::sleepFor(int64_t ms) {
    if (runDepth_ == 0 || timeoutMs_ <= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return true;
    }
    if (watchdog_.sleepFor(ms)) return true;
    timedOut_ = true;
    return false;
}

// On Error Resume Next: the pending error goes to the Err object and running goes on.
bool Interpreter::resumeAfterError() {
    if (!frame_->resumeNext || timedOut_) return false;
    syncErrObject();
    hasError_ = false;
    locationSet_ = false;
    return true;
}

// Whether a value counts as True in a condition: Null does not, objects by their default value.
bool Interpreter::truth(Value& v, bool& out) {
    if (v.tag() == Tag::Boolean) {
        out = v.asBool();
        return true;
    }
    if (v.isNull()) {
        out = false;
        return true;
    }
    if (v.isObject() && !resolveDefault(v)) return false;
    auto b = toBool(v);
    if (!b.ok()) return raise(b.takeError());
    out = b.value();
    return true;
}

// Upper bounds of a Dim or ReDim from their values, checked.
bool Interpreter::upperBounds(std::span<Value> values, std::span<int32_t> uppers) {
    for (size_t i = 0; i < values.size(); ++i) {
        auto l = toLong(values[i]);
        if (!l.ok()) return raise(l.takeError());
        if (l.value() < -1) return raise(ErrorCode::SubscriptOutOfRange);
        uppers[i] = l.value();
    }
    if (ArrayData::elementCount(uppers) > ArrayData::kMaxElements)
        return raise(ErrorCode::OutOfMemory);
    return true;
}

// ReDim Preserve of a one-dimensional array nothing else shares: the elements stay where they
// are and the storage grows by doubling, so growing by one in a loop is linear overall.
static bool resizeInPlace(Value& var, std::span<const int32_t> uppers) {
    if (!var.isArray() || uppers.size() != 1) return false;
    ArrayData* a = var.asArray();
    if (a->refs != 1 || a->locks != 0 || a->bounds.size() != 1) return false;
    size_t count = ArrayData::elementCount(uppers);
    if (count > a->items.capacity()) a->items.reserve(std::max(count, 2 * a->items.capacity()));
    a->items.resize(count);
    a->bounds[0] = {0, int32_t(count)};
    return true;
}

// The elements of `old` whose indexes exist in `fresh` (ReDim Preserve; only the last
// dimension may change).
static bool preserveElements(const ArrayData* old, ArrayData* fresh) {
    if (!old->bounds.empty() && old->bounds.size() != fresh->bounds.size()) return false;
    for (size_t k = 0; k + 1 < old->bounds.size(); ++k)
        if (old->bounds[k].count != fresh->bounds[k].count) return false;
    if (old->bounds.empty()) return true;
    std::vector<int32_t> idx(fresh->bounds.size(), 0);
    for (size_t flat = 0; flat < old->items.size(); ++flat) {
        size_t rem = flat;
        for (size_t k = idx.size(); k-- > 0;) {
            idx[k] = int32_t(rem % size_t(old->bounds[k].count));
            rem /= size_t(old->bounds[k].count);
        }
        int64_t to = fresh->flatIndex(idx);
        if (to >= 0) fresh->items[size_t(to)] = old->items[flat];
    }
    return true;
}

// A fixed-size array refuses a plain ReDim ("This array is fixed or temporarily locked").
bool Interpreter::notFixed(const Expr* name) {
    Value* var = variableAddress(name, false);
    if (var && var->isArray() && var->asArray()->fixed) return raise(ErrorCode::ArrayFixedOrLocked);
    return true;
}

// Dim name(bounds) and ReDim [Preserve] name(bounds), the bounds evaluated.
bool Interpreter::declareArray(const Expr* name, std::span<Value> dims, bool redim, bool preserve) {
    if (redim && !preserve && !notFixed(name)) return false;
    SubscriptBuffer bounds(dims.size());
    std::span<int32_t> uppers = bounds.span();
    if (!upperBounds(dims, uppers)) return false;
    Value* var = variableAddress(name, true);
    if (!var) return raise(ErrorCode::IllegalAssignment);
    if (!redim) {
        ArrayData* a = ArrayData::create(uppers);
        a->fixed = !uppers.empty();
        *var = Value::array(a);
        return true;
    }
    if (var->isArray() && var->asArray()->fixed) return raise(ErrorCode::ArrayFixedOrLocked);
    if (preserve && resizeInPlace(*var, uppers)) return true;
    Value keep = Value::array(ArrayData::create(uppers));
    if (preserve && var->isArray() && !preserveElements(var->asArray(), keep.asArray()))
        return raise(ErrorCode::SubscriptOutOfRange);
    *var = std::move(keep);
    return true;
}

bool Interpreter::eraseVariable(const Expr* target) {
    Value* var = variableAddress(target, false);
    if (!var || !var->isArray()) return raise(ErrorCode::TypeMismatch);
    ArrayData* a = var->asArray();
    if (a->fixed) {
        ArrayData* fresh = ArrayData::create({});
        fresh->bounds = a->bounds;
        fresh->items.resize(a->items.size());
        fresh->fixed = true;
        *var = Value::array(fresh);
    } else {
        *var = Value::array(ArrayData::create({}));
    }
    return true;
}

void Interpreter::setConst(const Expr* n, Value v) {
    auto* name = static_cast<const NameExpr*>(n);
    if (name->binding == Binding::Global) {
        name->global->kind = GlobalVar::Kind::Const;
        name->global->value = std::move(v);
    } else if (Value* var = variableAddress(name, true)) {
        *var = std::move(v);
    }
}

// Randomize [seed]: no seed takes the time of day.
bool Interpreter::seedRandom(const Value* given) {
    double seed;
    if (given) {
        auto d = toDouble(*given);
        if (!d.ok()) return raise(d.takeError());
        seed = d.value();
    } else {
        auto now = std::chrono::system_clock::now().time_since_epoch();
        seed = double(std::chrono::duration_cast<std::chrono::microseconds>(now).count() %
                      86400000000LL) /
               1e6;
    }
    uint64_t bits;
    std::memcpy(&bits, &seed, sizeof bits);
    uint32_t mixed = uint32_t(bits >> 32) ^ uint32_t(bits);
    mixed = ((mixed & 0xFFFF) ^ (mixed >> 16)) << 8;
    random_.seed = (random_.seed & 0xFF) | (mixed & 0xFFFF00);
    return true;
}

} // namespace vbs
