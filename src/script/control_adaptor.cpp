#include "script/control_adaptor.h"

#include "script/control_members.h"
#include "script/meta_members.h"

namespace velmora::script {

namespace {

QObject* findControl(QObject& root, std::u16string_view name, int index) {
    const QString wanted = fromEngineText(name);
    for (QObject* child : root.findChildren<QObject*>()) {
        if (child->objectName().compare(wanted, Qt::CaseInsensitive) != 0) continue;
        const QVariant element = child->property("index");
        if (index < 0 || (element.isValid() && element.toInt() == index)) return child;
    }
    return nullptr;
}

} // namespace

QtObjectAdaptor::QtObjectAdaptor(QObject* target) {
    setTarget(target);
}

void QtObjectAdaptor::setTarget(QObject* target) {
    forgetKeptMembers();
    target_ = target;
    kind_ = target ? controlKindOf(*target) : 0;
    accessors_ = controlAccessors(kind_);
    children_.clear();
    for (Resolved& r : recent_)
        r = Resolved();
}

const QtObjectAdaptor::Resolved* QtObjectAdaptor::recent(std::u16string_view name) const {
    for (const Resolved& r : recent_)
        if (!r.name.empty() && r.name == name) return &r;
    return nullptr;
}

void QtObjectAdaptor::remember(std::u16string_view name, ControlAccessor accessor, int child) {
    recent_[nextRecent_] = {std::u16string(name), accessor, child};
    nextRecent_ = (nextRecent_ + 1) % kRecent;
}

std::u16string QtObjectAdaptor::typeName() const {
    return target_ ? controlKindName(kind_) : u"Object";
}

bool QtObjectAdaptor::hasMember(std::u16string_view name) const {
    if (!target_) return false;
    const auto member = controlMemberByName(name);
    return (member && controlAccessor(kind_, *member)) || hasMetaMember(*target_, name);
}

// The place in children_ of a control of this window, found and kept at its first use.
int QtObjectAdaptor::childAt(std::u16string_view name, int index) {
    std::size_t at = 0;
    while (at < children_.size() &&
           (children_[at].index != index || !vbs::equalsNoCase(children_[at].name, name)))
        ++at;
    if (at == children_.size() || !children_[at].adaptor->target()) {
        QObject* control = findControl(*target_, name, index);
        if (!control) return -1;
        if (at == children_.size())
            children_.push_back({std::u16string(name), index, vbs::makeObject<QtObjectAdaptor>()});
        children_[at].adaptor->setTarget(control);
    }
    return int(at);
}

QtObjectAdaptor* QtObjectAdaptor::child(std::u16string_view name, int index) {
    const int at = childAt(name, index);
    if (at < 0) return nullptr;
    if (index < 0) remember(name, nullptr, at);
    return children_[std::size_t(at)].adaptor.get();
}

// A control of this window or control by name, an element of a control array by name and
// index; assigning to a control assigns its default member (Caption, Text or Value).
vbs::Result<vbs::Value> QtObjectAdaptor::childMember(std::u16string_view name, vbs::Invoke kind,
                                                     std::span<vbs::Value> args) {
    const bool assigning = kind == vbs::Invoke::Let;
    const std::size_t indexes = assigning ? args.size() - 1 : args.size();
    // A control is no method, and a control array has one index.
    if (kind == vbs::Invoke::Call || indexes > 1)
        return vbs::makeError(vbs::ErrorCode::NotSupported);
    int index = -1;
    if (indexes == 1) {
        auto i = vbs::toLong(args[0].deref());
        if (!i) return i.takeError();
        index = i.value();
    }
    QtObjectAdaptor* control = child(name, index);
    if (!control) return vbs::makeError(vbs::ErrorCode::NotSupported);
    if (!assigning) return vbs::Value::object(control);
    return control->invoke(u"", kind, args.subspan(indexes));
}

vbs::Result<vbs::Value> QtObjectAdaptor::invoke(std::u16string_view name, vbs::Invoke kind,
                                                std::span<vbs::Value> args) {
    if (!target_) return vbs::makeError(vbs::ErrorCode::ObjectRequired);
    if (const Resolved* r = recent(name)) {
        if (r->accessor) return r->accessor(*target_, Call(kind, args));
        if (kind == vbs::Invoke::Get && args.empty() && children_[r->child].adaptor->target())
            return vbs::Value::object(children_[r->child].adaptor.get());
    }
    const auto member = name.empty() ? defaultControlMember(kind_) : controlMemberByName(name);
    if (member) {
        if (const ControlAccessor accessor = controlAccessor(kind_, *member)) {
            if (!name.empty()) remember(name, accessor, -1);
            return accessor(*target_, Call(kind, args));
        }
    }
    if (name.empty()) return vbs::makeError(vbs::ErrorCode::NotSupported);
    if (kind == vbs::Invoke::Let && args.empty())
        return vbs::makeError(vbs::ErrorCode::ArgumentNotOptional);
    if (auto result = invokeMetaMember(*target_, name, kind, args)) return std::move(*result);
    return childMember(name, kind, args);
}

// What call sites keep: a member of the kind by its number, or a control of this window by its
// place in children_ after the members.
int32_t QtObjectAdaptor::keepMember(std::u16string_view name) {
    if (!target_ || name.empty()) return -1;
    if (const auto member = controlMemberByName(name))
        if (controlAccessor(kind_, *member)) return int32_t(*member);
    const int at = childAt(name, -1);
    return at < 0 ? -1 : kControlMemberCount + at;
}

vbs::Result<vbs::Value> QtObjectAdaptor::invokeKept(int32_t member, std::u16string_view name,
                                                    vbs::Invoke kind, std::span<vbs::Value> args) {
    QObject* target = target_.data();
    if (target && member < kControlMemberCount)
        return accessors_[member](*target, Call(kind, args));
    if (kind == vbs::Invoke::Get && args.empty())
        if (vbs::Object* control = keptObject(member)) return vbs::Value::object(control);
    return invoke(name, kind, args); // a control array element, an assignment, a deleted control
}

// A control of this window, kept as its place in children_ after the members, while it lives.
vbs::Object* QtObjectAdaptor::keptObject(int32_t member) {
    if (!target_ || member < kControlMemberCount) return nullptr;
    QtObjectAdaptor* control = children_[std::size_t(member - kControlMemberCount)].adaptor.get();
    return control->target() ? control : nullptr;
}

} // namespace velmora::script
