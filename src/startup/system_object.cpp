/*
 * Exposes the system values to the script engine as a read-only object of type clsSystem. Member
 * names are matched without regard to case against a fixed table that points into SystemValues.
 * Each read recomputes every value from the start-up paths and returns the one asked for as a
 * string. The object keeps only a reference to the paths, so they must outlive it.
 */
#include "system_object.h"

#include "script/script_values.h"
#include "system_values.h"

namespace velmora {

namespace {

struct SystemMember {
    const char16_t* name;
    // A pointer to member, so one table entry can read its field from any SystemValues.
    QString SystemValues::*value;
};

const SystemMember kSystemMembers[] = {
    {u"PackageRootDrive", &SystemValues::PackageRootDrive},
    {u"PackageRootFolder", &SystemValues::PackageRootFolder},
    {u"TestRootDrive", &SystemValues::TestRootDrive},
    {u"TestRootFolder", &SystemValues::TestRootFolder},
    {u"AppRootFolder", &SystemValues::AppRootFolder},
    {u"AppResourceFolder", &SystemValues::AppResourceFolder},
    {u"SystemTempFolder", &SystemValues::SystemTempFolder},
    {u"WindowsFolder", &SystemValues::WindowsFolder},
    {u"WindowsSystemFolder", &SystemValues::WindowsSystemFolder},
    {u"WindowsUserName", &SystemValues::WindowsUserName},
};

const SystemMember* findMember(std::u16string_view name) {
    for (const SystemMember& m : kSystemMembers)
        if (vbs::equalsNoCase(name, m.name)) return &m;
    return nullptr;
}

class SystemObject final : public vbs::Object {
public:
    explicit SystemObject(const StartupPaths& paths) : paths_(paths) {}

    std::u16string typeName() const override { return u"clsSystem"; }
    bool hasMember(std::u16string_view name) const override { return findMember(name) != nullptr; }

    vbs::Result<vbs::Value> invoke(std::u16string_view name, vbs::Invoke kind,
                                   std::span<vbs::Value> args) override {
        const SystemMember* member = findMember(name);
        // A name that is not in the table is reported as not supported.
        if (!member) return vbs::makeError(vbs::ErrorCode::NotSupported);
        // Assignment and any argument are refused, e.g. reading SystemTempFolder with one argument
        // gives WrongNumberOfArguments.
        if (kind == vbs::Invoke::Let || kind == vbs::Invoke::Set || !args.empty())
            return vbs::makeError(vbs::ErrorCode::WrongNumberOfArguments);
        // Every read recomputes all values, so it reflects the paths and system state at the time
        // of the call.
        const SystemValues values = computeSystemValues(paths_);
        return vbs::Value::string(script::toEngineText(values.*(member->value)));
    }

private:
    // Held by reference; the StartupPaths given at creation must live as long as the object.
    const StartupPaths& paths_;
};

} // namespace

vbs::Ref<vbs::Object> makeSystemObject(const StartupPaths& paths) {
    return vbs::Ref<vbs::Object>(new SystemObject(paths));
}

} // namespace velmora
