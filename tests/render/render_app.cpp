#include "render_app.h"

#include "platform/fonts.h"

#include <gtest/gtest.h>

namespace velmora::render {

QApplication& testApplication() {
    static int argc = 1;
    static char name[] = "render_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        registerWindowsFonts();
        return a;
    }();
    return *app;
}

} // namespace velmora::render

namespace {
// The application exists before any test, whichever test a process runs alone.
class ApplicationEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { velmora::render::testApplication(); }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);
} // namespace
