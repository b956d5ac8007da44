#pragma once
// The application object the render fuzz targets measure fonts with (offscreen).

#include <QGuiApplication>

namespace velmora::fuzzing {

inline QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "fuzz_render";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

} // namespace velmora::fuzzing

// fontconfig keeps its caches for the life of the process on purpose; those blocks are not
// leaks of the renderers. (Each fuzz target includes this header from its one source file.)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
