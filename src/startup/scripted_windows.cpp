/*
 * Connects the question count dialog to the script events, using "selectq" for its appearance and
 * event names and "SelectQ" as its registered name.
 */
#include "scripted_windows.h"

#include "script/events.h"

namespace velmora {

namespace {
const QString word = QStringLiteral("selectq");
const QString scriptName = QStringLiteral("SelectQ");
} // namespace

void ScriptedQuestionCountWindow::prepareWindow(QDialog& window) {
    script::events().applyAppearance(word, &window);
    script::events().registerWindow(scriptName, &window);
    // Unregistering when the dialog is destroyed ends its registration together with the dialog.
    QObject::connect(&window, &QObject::destroyed,
                     [&window] { script::events().unregisterWindow(scriptName, &window); });
}

void ScriptedQuestionCountWindow::windowLoaded(QDialog&) {
    script::events().fireWindowEvent(word, script::WindowEventKind::Load);
}

bool ScriptedQuestionCountWindow::okClicked(QDialog&) {
    // The result of the "selectq_cmdok_click" handler is passed back to the dialog.
    return script::events().fireControlEvent(word + QStringLiteral("_cmdok_click"));
}

void ScriptedQuestionCountWindow::buttonClicked(QDialog&, int index) {
    // The button's index goes to the handler as its argument.
    script::events().fireControlEvent(word + QStringLiteral("_button_click"), index);
}

} // namespace velmora
