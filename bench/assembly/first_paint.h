#pragma once
// Ends the process once a window of the given class has painted for the first time: the end of
// start-up as a person sees it. With VELMORA_BENCH_MAPS set, the shared libraries mapped at that
// moment are written to that file first.

class QCoreApplication;

namespace velmora::bench {

// className: the window's class (QObject::inherits), or nullptr for any window.
void endAtFirstPaint(QCoreApplication& app, const char* className);

} // namespace velmora::bench
