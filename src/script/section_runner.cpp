/*
 * Scans the shared line store for each line naming the section and runs the lines after it through
 * the executor until one reads the end line. runSections scans and counts, and runOneSection runs
 * one section and returns the index where the scan resumes. Indexes are 1-based, and entries
 * outside 1..size read as empty.
 */
#include "script/section_runner.h"

namespace velmora::script {

namespace {

QString entry(const SectionRun& run, int index) {
    const QStringList& lines = *run.lines;
    return index >= 1 && index <= lines.size() ? lines[index - 1] : QString();
}

QString normal(const QString& line) {
    return line.trimmed().toLower();
}

// Runs the section opened at index; returns the index of its closing line (or past the limit).
int runOneSection(const QString& name, const SectionRun& run, LineExecutor& executor, int index) {
    const QString end = QStringLiteral("end ") + name;
    while (normal(entry(run, index)) != end) {
        if (++index > run.limit) return index;
        const QString line = entry(run, index).trimmed();
        if (run.specialLine) run.specialLine(line);
        executor.executeLine(line);
        index = executor.checkConditionalBlock(*run.lines, index);
        if (run.stopAfterLine && run.stopAfterLine()) return index;
    }
    return index;
}

} // namespace

int runSections(const QString& name, const SectionRun& run, LineExecutor& executor) {
    int opened = 0;
    for (int index = 1; index <= run.limit; ++index) {
        if (normal(entry(run, index)) != name) continue;
        ++opened;
        if (run.opened) run.opened();
        // The scan resumes after the index runOneSection returns, so lines it has already run are
        // not tested again as openers.
        index = runOneSection(name, run, executor, index);
    }
    return opened;
}

} // namespace velmora::script
