/*
 * Checks the scripting object that makeSystemObject builds from the startup paths. It answers each
 * folder value of computeSystemValues by name, matching names without regard to case, and refuses
 * both assignment and unknown names.
 */
#include "startup/system_object.h"
#include "startup/system_values.h"
#include "vbscript/value.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Reads a property through a Get invoke and converts it to text; a failed call records a test
// failure and yields an empty string.
QString text(vbs::Object& object, std::u16string_view name) {
    auto result = object.invoke(name, vbs::Invoke::Get, {});
    EXPECT_TRUE(result.ok());
    return result.ok() ? QString::fromStdU16String(vbs::toString(result.value()).value())
                       : QString();
}

// Every folder fact of the run, by name in any case, read-only.
TEST(SystemObject, FolderFactsOfTheRun) {
    const StartupPaths paths = resolveStartupPaths(QStringLiteral("/data/tests/geo"), QString());
    const SystemValues values = computeSystemValues(paths);
    vbs::Ref<vbs::Object> system = makeSystemObject(paths);
    EXPECT_EQ(text(*system, u"TestRootFolder"), values.TestRootFolder);
    // Lower case reaches the same member, and the value is the command-line path plus dep/.
    EXPECT_EQ(text(*system, u"testrootfolder"), "/data/tests/geo/dep/");
    EXPECT_EQ(text(*system, u"PackageRootFolder"), values.PackageRootFolder);
    EXPECT_EQ(text(*system, u"WindowsUserName"), values.WindowsUserName);
    EXPECT_EQ(text(*system, u"SystemTempFolder"), values.SystemTempFolder);
    EXPECT_TRUE(system->hasMember(u"AppResourceFolder"));
    std::vector<vbs::Value> assigned{vbs::Value::string(u"/elsewhere/")};
    // A Let on a known folder fails, so the values stay read-only.
    EXPECT_FALSE(system->invoke(u"TestRootFolder", vbs::Invoke::Let, assigned).ok());
    EXPECT_FALSE(system->invoke(u"NoSuchFolder", vbs::Invoke::Get, {}).ok());
}

} // namespace
} // namespace velmora
