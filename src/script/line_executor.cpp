/*
 * Provides the do-nothing executor and the pointer to the installed one, which lineExecutor()
 * prefers when set.
 */
#include "script/line_executor.h"

namespace velmora::script {

namespace {
LineExecutor defaultExecutor;
LineExecutor* current = nullptr;
} // namespace

void LineExecutor::executeLine(const QString&) {}

int LineExecutor::checkConditionalBlock(const QStringList&, int index) {
    return index;
}

QString LineExecutor::expandText(const QString& text) {
    return text;
}

// Stores the pointer without taking ownership. The executor must stay alive while it is installed.
LineExecutor* setLineExecutor(LineExecutor* executor) {
    LineExecutor* previous = current;
    current = executor;
    return previous;
}

LineExecutor& lineExecutor() {
    // Falls back to the default executor, so callers always get a usable object.
    return current ? *current : defaultExecutor;
}

} // namespace velmora::script
