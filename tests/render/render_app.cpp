#include "render_app.h"

#include "platform/fonts.h"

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
