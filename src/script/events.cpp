/*
 * Gives Events a default whose hooks do nothing, builds the fire helpers from those hooks, and
 * holds the process-wide pointer to the installed Events and the single ScriptState. When nothing
 * is installed, events() returns defaultEvents.
 */
#include "script/events.h"

namespace velmora::script {

namespace {
Events defaultEvents;
Events* current = nullptr;

QString windowEventSuffix(WindowEventKind kind) {
    switch (kind) {
    case WindowEventKind::Load:
        return QStringLiteral("_load");
    case WindowEventKind::Resize:
        return QStringLiteral("_resize");
    case WindowEventKind::EventTimer:
        return QStringLiteral("_eventtimer");
    }
    // Reached only for a value outside the enum, and the name is then just the lower-case window.
    return {};
}
} // namespace

void Events::runHandler(const QString&, const QVariantList&) {}
void Events::runSection(const QString&) {}
void Events::runQuestionSection(const QString&) {}
void Events::runStatement(const QString&) {}
void Events::applyAppearance(const QString&, QObject*) {}
void Events::registerWindow(const QString&, QObject*) {}
void Events::unregisterWindow(const QString&, QObject*) {}

void Events::fireEvent(const QString& name) {
    runHandler(name);
}

void Events::fireEventWithSection(const QString& name, bool defaultFlag) {
    // A false defaultFlag leaves the flag as it was and does not clear it.
    if (defaultFlag) scriptState().handlerDefault = true;
    runHandler(name);
    runSection(name);
}

void Events::fireQuestionEvent(const QString& event, const QString& questionId) {
    runHandler(event + QLatin1Char('_') + questionId);
    runQuestionSection(event);
}

void Events::fireWindowEvent(const QString& window, WindowEventKind kind) {
    const QString name = window.toLower() + windowEventSuffix(kind);
    runHandler(name);
    runSection(name);
}

bool Events::fireControlEvent(const QString& handler, std::optional<int> index) {
    ScriptState& state = scriptState();
    // The flag is set before the handler runs, so a handler that never touches it leaves the
    // window's action on; with the default hooks this always returns true.
    state.handlerDefault = true;
    if (index)
        runHandler(handler, {*index});
    else
        runHandler(handler);
    return state.handlerDefault;
}

Events* setEvents(Events* events) {
    Events* previous = current;
    current = events;
    return previous;
}

Events& events() {
    return current ? *current : defaultEvents;
}

ScriptState& scriptState() {
    static ScriptState state;
    return state;
}

} // namespace velmora::script
