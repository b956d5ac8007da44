#pragma once
// Events of the controls of every scripted window, as scripts see them: one application-wide
// event filter turns mouse, focus and text-change events into records (cMessage) queued per
// window; a 15 ms timer per window drains its queue into the handlers
// "On_" + script name + "_" + control + "_" + event, with x and y as arguments
// ("On_Main_cmdNext_MouseOver").
//
// MouseOver and MouseOut when the control under the mouse changes, MouseMove while
// gTrackMouseMoveEvents is true, MouseLeftDown and MouseRightDown on a press (one press at a
// time), MouseClick (over the pressed control) and MouseUp at the first movement after the
// press; GotFocus, LostFocus and Changed for edit controls, with x and y 0.

#include "script/script_host.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QVariantList>
#include <functional>

class QTimer;
class QWidget;

namespace velmora::script {

// cMessage
struct ControlEventRecord {
    QString CtlName; // script name, "_" and the control's name (the window's script name alone
                     // for the window itself)
    QString EvtName;
    int X = 0, Y = 0;
};

inline constexpr int kControlEventInterval = 15;

class ControlEventPump final : public QObject, public WindowListener {
    Q_OBJECT
public:
    using HandlerRunner = std::function<void(const QString& handler, const QVariantList& args)>;
    // runner: how a handler runs; empty: through events().
    explicit ControlEventPump(HandlerRunner runner = {});
    ~ControlEventPump() override;

    // The application-wide filter, on and off.
    void install();
    void uninstall();

    void windowRegistered(const QString& scriptName, QObject* window) override;
    void windowUnregistered(const QString& scriptName, QObject* window) override;

    // Queues a record for window; dropped when the window has no queue.
    void QueueControlEvent(QWidget* window, const QString& event, const QString& control, int x,
                           int y);
    // Runs the window's queued records in order.
    void DrainControlEvents(QWidget* window);
    // The records waiting for window.
    QList<ControlEventRecord> queued(QWidget* window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Queue {
        QString scriptName;
        QPointer<QWidget> window;
        QList<ControlEventRecord> records;
        QTimer* timer = nullptr;
    };
    struct Hit {
        QWidget* window = nullptr; // the registered window
        QString name;              // CtlName
        QWidget* control = nullptr;
        QPoint position; // relative to the control
    };

    std::optional<Hit> hitAt(QWidget* receiver, QPointF globalPosition) const;
    std::optional<Hit> namedControl(QWidget* widget) const;
    QWidget* registeredWindowOf(QObject* object) const;
    void mouseMoved(const Hit& hit, bool buttonsUp);
    void mousePressed(const Hit& hit, Qt::MouseButton button);
    void editEvent(QWidget* edit, const QString& event);
    void watchEdits(QWidget* root);
    void watchEdit(QWidget* edit);
    bool seenBefore(QEvent* event);

    HandlerRunner runner_;
    QHash<QWidget*, Queue> queues_;
    // The control last under the mouse and its window; the pressed control awaiting release.
    QString lastName_;
    QPointer<QWidget> lastWindow_;
    QString pressedName_;
    // The last mouse event seen (an event reaches the filter once per widget it passes).
    struct SeenEvent {
        int type = 0;
        quint64 timestamp = 0;
        QPointF position;
    } seen_;
};

} // namespace velmora::script
