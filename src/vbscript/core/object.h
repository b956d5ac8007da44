// The late-bound object interface: every object a script can hold (host objects, the
// standard objects, script class instances) implements it. Members are found by name without
// regard to case; arguments and results are variants; failures are error values.
#pragma once

#include "vbscript/core/errors.h"
#include "vbscript/core/value.h"

#include <memory>
#include <span>
#include <string_view>
#include <utility>

namespace vbs {

// How a member is used: read (obj.x or obj.x(1)), assigned with Let (obj.x = v), assigned
// with Set (Set obj.x = o), or called as a method whose result may be ignored.
enum class Invoke : uint8_t { Get, Let, Set, Call };

// Walks a collection for For Each. next() returns false at the end.
class Enumerator {
public:
    virtual ~Enumerator() = default;
    virtual bool next(Value& item) = 0;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    void addRef() noexcept { ++refs_; }
    void release() noexcept {
        if (--refs_ == 0) destroy();
    }
    uint32_t refCount() const { return refs_; }

    // What TypeName() says for this object.
    virtual std::u16string typeName() const { return u"Object"; }

    // Gets, assigns or calls the member `name` (an empty name is the default member).
    // For Let and Set the assigned value is the last element of args. Get and Call return the
    // result (Empty for a Sub). An unknown member returns makeError(ErrorCode::NotSupported).
    virtual Result<Value> invoke(std::u16string_view name, Invoke kind, std::span<Value> args);

    // True when invoke() knows the member; used for named objects whose members a script may
    // call without the object name.
    virtual bool hasMember(std::u16string_view name) const;

    // For Each support. The default raises "Object not a collection" (451).
    virtual Result<std::unique_ptr<Enumerator>> enumerate();

    // Engine-internal kind check for script class instances (fast method calls).
    bool isClassInstance() const { return classInstance_; }

    // Members a call site keeps. keepMember() resolves a name once: the member's number for
    // invokeKept(), or -1 when the object keeps none (every use then goes through invoke()).
    // A call site keeps the number together with keptKey() and uses it only while the object's
    // key is the same; an object whose numbers change meaning calls forgetKeptMembers().
    virtual int32_t keepMember(std::u16string_view name);
    // invoke() through a number keepMember(name) gave; name is the member's name again.
    virtual Result<Value> invokeKept(int32_t member, std::u16string_view name, Invoke kind,
                                     std::span<Value> args);
    // The object a kept member is when read with no arguments, when this object holds it and
    // reading it runs nothing (a control of a window); nullptr when the member must be invoked.
    virtual Object* keptObject(int32_t member);
    uint64_t keptKey() { return keptKey_ ? keptKey_ : (keptKey_ = newKeptKey()); }

protected:
    struct ClassInstanceKind {};
    explicit Object(ClassInstanceKind) : classInstance_(true) {}
    // Called when the last reference goes; script classes run Class_Terminate here.
    virtual void destroy() { delete this; }
    void forgetKeptMembers() { keptKey_ = 0; }

private:
    static uint64_t newKeptKey();

    uint32_t refs_ = 0;
    bool classInstance_ = false;
    uint64_t keptKey_ = 0; // given when a call site first keeps a member; never reused
};

// An owning, counted pointer to an object.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(T* p) : p_(p) {
        if (p_) p_->addRef();
    }
    Ref(const Ref& o) : p_(o.p_) {
        if (p_) p_->addRef();
    }
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U> Ref(const Ref<U>& o) : Ref(o.get()) {}
    ~Ref() {
        if (p_) p_->release();
    }
    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

template <class T, class... Args> Ref<T> makeObject(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// An enumerator over a fixed list of values (handy for host collections).
class ListEnumerator final : public Enumerator {
public:
    explicit ListEnumerator(std::vector<Value> items) : items_(std::move(items)) {}
    bool next(Value& item) override {
        if (pos_ >= items_.size()) return false;
        item = items_[pos_++];
        return true;
    }

private:
    std::vector<Value> items_;
    size_t pos_ = 0;
};

} // namespace vbs
