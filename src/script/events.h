#pragma once
// The windows tell the scripts what happens through this one interface: package events,
// question events (the handler name carries the question's ID), window events and take-over
// events of controls. The engine implements it; until then the default implementation runs
// nothing and every take-over leaves the window's own action on.
//
// Take-over rule: the window sets the default flag (gHandlerDefault) to true immediately before
// it runs a handler that may take its action over and reads it right after; a handler that
// cleared it suppresses the window's own action.

#include "script/script_state.h"

#include <QString>
#include <QVariantList>
#include <optional>

class QObject;

namespace velmora::script {

enum class WindowEventKind { Load, Resize, EventTimer };

class Events {
public:
    virtual ~Events() = default;

    // Runs the QuillScript handler name with arguments; unknown names run nothing.
    virtual void runHandler(const QString& name, const QVariantList& arguments = {});
    // The package-level VMScript sections with this header in the test script, in order
    // ("onshowquestion", "onselectquestion", "onshowhelp" ...).
    virtual void runSection(const QString& header);
    // The question's VMScript section of this event, with its special lines.
    virtual void runQuestionSection(const QString& event);
    // One QuillScript statement (a link of the HTML label); an error shows the script error box.
    virtual void runStatement(const QString& statement);

    // A package-level event: the QuillScript handler of that name.
    void fireEvent(const QString& name);
    // A package-level event followed by its VMScript section (with the default flag set first
    // when defaultFlag is true).
    void fireEventWithSection(const QString& name, bool defaultFlag = false);
    // event + "_" + questionId, then the question's own section of the event.
    void fireQuestionEvent(const QString& event, const QString& questionId);
    // window + "_load", "_resize" or "_eventtimer" (lower case), then the section of that name.
    void fireWindowEvent(const QString& window, WindowEventKind kind);
    // Sets the default flag, runs the handler (with the control's index as its argument for
    // control arrays) and returns whether the window should perform its own action.
    bool fireControlEvent(const QString& handler, std::optional<int> index = std::nullopt);

    // The appearance settings of one window (keys beginning with the window's word and "app.").
    // The main window passes "test": it also runs every setting line as a statement.
    virtual void applyAppearance(const QString& windowWord, QObject* window);

    // Windows register under their script name ("main") while they are open.
    virtual void registerWindow(const QString& scriptName, QObject* window);
    virtual void unregisterWindow(const QString& scriptName, QObject* window);
};

// The events object every window uses; the engine installs its own. nullptr restores the one
// that runs nothing. Returns the previous one (nullptr for the default).
Events* setEvents(Events* events);
Events& events();

} // namespace velmora::script
