/*
 * Supplies the default CommandWindows, whose window methods do nothing or return fixed failure
 * values, and keeps a pointer to the installed implementation. commandWindows returns the
 * installed one, or the file-level default when the pointer is null. setCommandWindows swaps the
 * pointer and returns the previous one so the caller can restore it; the pointer is not owned.
 */
#include "script/command_windows.h"

#include <QCoreApplication>
#include <cstdlib>

namespace velmora::script {

namespace {
CommandWindows defaultWindows;
CommandWindows* current = nullptr;
} // namespace

void CommandWindows::showDocument(const QString&) {}
void CommandWindows::showHtml(const QString&, const QString&, bool) {}
void CommandWindows::showInlineHtml(const QString&) {}
bool CommandWindows::showImage(const QString&, int, int) {
    return true;
}
void CommandWindows::showScrollBar(int) {}
void CommandWindows::choose(const QString&) {}
void CommandWindows::click(const QString&) {}
void CommandWindows::setFormElement(const QString&, const QString&) {}
void CommandWindows::jumpToQuestion(int) {}
int CommandWindows::createButtonOn(const QString&, const NewButton&) {
    return -1;
}
bool CommandWindows::printDocument(const QString&) {
    return false;
}
void CommandWindows::printText(const QString&, bool) {}
void CommandWindows::trace(const QString&) {}
void CommandWindows::watch(const QString&) {}
void CommandWindows::fade(const QString&, int, bool) {}
void CommandWindows::endSoft() {
    // Asks the Qt event loop to exit with code 0. The call returns, and the program ends once the
    // loop unwinds.
    QCoreApplication::exit(0);
}
void CommandWindows::endHard() {
    // Ends the process at once with status 0, without returning to the event loop.
    std::exit(0);
}

CommandWindows* setCommandWindows(CommandWindows* windows) {
    CommandWindows* previous = current;
    current = windows;
    return previous;
}

CommandWindows& commandWindows() {
    return current ? *current : defaultWindows;
}

} // namespace velmora::script
