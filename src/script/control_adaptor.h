#pragma once
// A window or control as scripts see it: "main.cmdNext.Caption", "main.button(2).Visible".
// The adaptor learns its control's kind once and reaches every member through the kind's
// table; the controls of a window are looked up by name once and kept (a deleted control is
// looked up again), so a property read searches neither the widget tree nor a name list. A
// script's call site keeps what a name resolved to (a member of the kind or a control of the
// window) and reaches it again without the name.

#include "script/control_members.h"
#include "vbscript/object.h"

#include <QObject>
#include <QPointer>
#include <string>
#include <vector>

namespace velmora::script {

class QtObjectAdaptor final : public vbs::Object {
public:
    explicit QtObjectAdaptor(QObject* target = nullptr);
    // Windows register and unregister while the script keeps its name.
    void setTarget(QObject* target);
    QObject* target() const { return target_; }

    std::u16string typeName() const override;
    bool hasMember(std::u16string_view name) const override;
    vbs::Result<vbs::Value> invoke(std::u16string_view name, vbs::Invoke kind,
                                   std::span<vbs::Value> args) override;
    int32_t keepMember(std::u16string_view name) override;
    vbs::Result<vbs::Value> invokeKept(int32_t member, std::u16string_view name, vbs::Invoke kind,
                                       std::span<vbs::Value> args) override;
    vbs::Object* keptObject(int32_t member) override;

private:
    struct Child {
        std::u16string name;
        int index; // -1 for a control that is not an element of a control array
        vbs::Ref<QtObjectAdaptor> adaptor;
    };
    // A member name met before, with what it resolved to: the kind's accessor or a control of
    // this window (an index into children_).
    struct Resolved {
        std::u16string name;
        ControlAccessor accessor = nullptr;
        int child = -1;
    };
    const Resolved* recent(std::u16string_view name) const;
    void remember(std::u16string_view name, ControlAccessor accessor, int child);
    int childAt(std::u16string_view name, int index); // -1: no such control
    QtObjectAdaptor* child(std::u16string_view name, int index);
    vbs::Result<vbs::Value> childMember(std::u16string_view name, vbs::Invoke kind,
                                        std::span<vbs::Value> args);

    QPointer<QObject> target_;
    int kind_ = 0;
    const ControlAccessor* accessors_ = nullptr; // the kind's, by member
    std::vector<Child> children_;
    static constexpr std::size_t kRecent = 4;
    Resolved recent_[kRecent];
    std::size_t nextRecent_ = 0;
};

} // namespace velmora::script
