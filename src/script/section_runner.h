#pragma once
// The section runner of VMScript: every section of a name in a line store runs, in order. A
// section is the run of lines from a line that reads the name to a line that reads "end " and
// the name (both trimmed and compared in lower case). Each following line is taken trimmed,
// shown to the runner's special lines, handed to the statement executor and then to the
// conditional-block check; the closing line is handed on like the others and has no effect.

#include "script/line_executor.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace velmora::script {

struct SectionRun {
    // The store, read live: a nested event may refill it while a section runs.
    const QStringList* lines = nullptr;
    int limit = 0; // the last 1-based entry read
    // Before each line is executed.
    std::function<void(const QString& line)> specialLine;
    // After each line: true stops this section at once (the scan goes on).
    std::function<bool()> stopAfterLine;
    // When a section opens.
    std::function<void()> opened;
};

// Runs every section called name (lower case). Returns how many sections opened.
int runSections(const QString& name, const SectionRun& run, LineExecutor& executor);

} // namespace velmora::script
