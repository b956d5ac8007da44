// For Each in the bytecode: the loop's enumerator lives in a frame slot as an object of its
// own, over the elements of an array (the first subscript changing fastest) or a collection's
// enumerator. A collection run to its end leaves the loop variable Empty; an array does not.
#include "vbscript/core/bytecode.h"
#include "vbscript/core/interp.h"

namespace vbs {

namespace {

class ForEachState final : public Object {
public:
    explicit ForEachState(Value array) : array_(std::move(array)) {
        const ArrayData* a = array_.asArray();
        count_ = a->bounds.empty() ? 0 : a->items.size(); // "Dim a()" never sized: nothing
    }
    explicit ForEachState(std::unique_ptr<Enumerator> items) : items_(std::move(items)) {}
    std::u16string typeName() const override { return u"Object"; }
    Result<Value> invoke(std::u16string_view, Invoke, std::span<Value>) override {
        return ErrorCode::NotSupported;
    }
    bool next(Value& item) {
        if (items_) return items_->next(item);
        if (index_ >= count_) return false;
        const ArrayData* a = array_.asArray();
        size_t at = a->visitIndex(index_);
        ++index_;
        if (at >= a->items.size()) return false;
        item = a->items[at];
        return true;
    }
    bool clearsAtEnd() const { return items_ != nullptr; }

private:
    Value array_;
    size_t index_ = 0, count_ = 0;
    std::unique_ptr<Enumerator> items_;
};

} // namespace

// Makes the loop's state in `state` from the collection and gives the variable the first item;
// `enter` says whether there is one. False: an error (Not a collection, or the enumerator's).
bool Interpreter::forEachBegin(const ForEachStmt* s, Value collection, Value& state, bool& enter) {
    Ref<ForEachState> it;
    if (collection.isArray()) {
        it = makeObject<ForEachState>(std::move(collection));
    } else {
        if (!collection.isObject() || !collection.asObject())
            return raise(ErrorCode::NotACollection);
        auto items = collection.asObject()->enumerate();
        if (!items.ok()) return raise(items.takeError());
        it = makeObject<ForEachState>(items.take());
    }
    state = Value::object(it.get());
    return forEachStep(s, state, enter);
}

// The next item into the loop variable; `again` is false at the end.
bool Interpreter::forEachStep(const ForEachStmt* s, Value& state, bool& again) {
    if (!state.isObject() || !state.asObject()) return raise(ErrorCode::NotACollection);
    auto* it = static_cast<ForEachState*>(state.asObject());
    Value item;
    again = it->next(item);
    if (!again && !it->clearsAtEnd()) return true;
    Value* var = variableAddress(s->var.get(), true);
    if (!var) return raise(ErrorCode::InvalidForLoopControl);
    *var = std::move(item);
    return true;
}

} // namespace vbs
