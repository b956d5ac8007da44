// The interpreter's stack of frame slots. Slots never move (ByRef values point into them), so
// the stack is one fixed block; its values are constructed only as deep as calls have reached,
// which keeps starting an engine cheap (the untouched part of the block is never paged in).
#pragma once

#include "vbscript/core/value.h"

#include <cstddef>
#include <memory>
#include <new>

namespace vbs {

class ValueStack {
public:
    explicit ValueStack(size_t capacity)
        : storage_(static_cast<Value*>(::operator new(capacity * sizeof(Value)))),
          capacity_(capacity) {}
    ~ValueStack() {
        for (size_t i = 0; i < constructed_; ++i)
            storage_[i].~Value();
        ::operator delete(storage_);
    }
    ValueStack(const ValueStack&) = delete;
    ValueStack& operator=(const ValueStack&) = delete;

    size_t capacity() const { return capacity_; }
    // Makes the first `count` slots usable; false when the stack is not that big.
    bool reach(size_t count) {
        if (count > capacity_) return false;
        while (constructed_ < count)
            new (&storage_[constructed_++]) Value();
        return true;
    }
    Value& operator[](size_t i) { return storage_[i]; }

private:
    Value* storage_;
    size_t capacity_;
    size_t constructed_ = 0;
};

} // namespace vbs
