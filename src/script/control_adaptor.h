#pragma once
// A window or control as scripts see it: "main.cmdNext.Caption", "main.button(2).Visible".
// The adaptor learns its control's kind once and reaches every member through the kind's
// table; the controls of a window are looked up by name once and kept (a deleted control is
// looked up again), so a property read searches neither the widget tree nor a name list.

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

private:
    struct Child {
        std::u16string name;
        int index; // -1 for a control that is not an element of a control array
        vbs::Ref<QtObjectAdaptor> adaptor;
    };
    QtObjectAdaptor* child(std::u16string_view name, int index);
    vbs::Result<vbs::Value> childMember(std::u16string_view name, vbs::Invoke kind,
                                        std::span<vbs::Value> args);

    QPointer<QObject> target_;
    int kind_ = 0;
    std::vector<Child> children_;
};

} // namespace velmora::script
