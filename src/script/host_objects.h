#pragma once
// The script objects this layer gives the engine until the object model grows around them:
// - a window or control reached by its design name ("main.cmdNext.Caption"), with the members
//   Caption, Text, Visible and Enabled and its named controls as further members;
// - Globals with the take-over flag gHandlerDefault, gTrackMouseMoveEvents and the mouse
//   position GetMouseX/GetMouseY;
// - QSCommand with SetGlobalProperty for "allow_legacy_vmscript" and "use_default_response".

#include "vbscript/object.h"

#include <QObject>
#include <QPointer>

namespace velmora::script {

class QtObjectAdaptor final : public vbs::Object {
public:
    explicit QtObjectAdaptor(QObject* target = nullptr) : target_(target) {}
    // Windows register and unregister while the script keeps its name.
    void setTarget(QObject* target) { target_ = target; }
    QObject* target() const { return target_; }

    std::u16string typeName() const override;
    vbs::Result<vbs::Value> invoke(std::u16string_view name, vbs::Invoke kind,
                                   std::span<vbs::Value> args) override;

private:
    QPointer<QObject> target_;
};

vbs::Ref<vbs::Object> makeGlobalsObject();
vbs::Ref<vbs::Object> makeCommandObject();

} // namespace velmora::script
