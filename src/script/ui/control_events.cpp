/*
 * Turns Qt mouse, focus and text-change events inside registered script windows into named control
 * events. One application-wide event filter resolves the widget under the mouse or the focused
 * edit to a name and appends a record to that window's queue. A per-window timer later drains the
 * queue by running handlers named On_<control>_<event> with x and y as arguments. install must be
 * called before anything is seen, a window must be registered before its events are queued, and
 * the hover and pressed state is shared by all windows.
 */
#include "script/ui/control_events.h"

#include "script/events.h"
#include "script/script_state.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

namespace velmora::script {

namespace {

// Marks an edit whose textChanged is already connected, so a second Polish or a re-registration
// does not connect it twice and queue each change twice.
const char* const kWatchedProperty = "velmoraControlEvents";

// Qt's own inner widgets (a combo box's line edit, a scroll area's viewport) carry no design
// name of their own: their events belong to the control around them.
bool hasDesignName(const QWidget& widget) {
    const QString name = widget.objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

bool isEdit(const QObject* object) {
    return qobject_cast<const QLineEdit*>(object) || qobject_cast<const QTextEdit*>(object) ||
           qobject_cast<const QPlainTextEdit*>(object);
}

} // namespace

ControlEventPump::ControlEventPump(HandlerRunner runner) : runner_(std::move(runner)) {
    if (!runner_)
        runner_ = [](const QString& handler, const QVariantList& args) {
            events().runHandler(handler, args);
        };
}

ControlEventPump::~ControlEventPump() {
    uninstall();
}

void ControlEventPump::install() {
    if (qApp) qApp->installEventFilter(this);
}

void ControlEventPump::uninstall() {
    if (qApp) qApp->removeEventFilter(this);
}

// ---------------------------------------------------------------- queues

void ControlEventPump::windowRegistered(const QString& scriptName, QObject* object) {
    auto* window = qobject_cast<QWidget*>(object);
    if (!window) return;
    // Re-registering the same window first drops its old timer, queued records and destroyed
    // connection.
    windowUnregistered(scriptName, window);
    Queue& queue = queues_[window];
    queue.scriptName = scriptName;
    queue.window = window;
    queue.timer = new QTimer(this);
    queue.timer->setInterval(kControlEventInterval);
    connect(queue.timer, &QTimer::timeout, this, [this, window] { DrainControlEvents(window); });
    queue.timer->start();
    // The window's own destruction unregisters it, deleting the timer so it stops firing for a
    // dead window.
    connect(window, &QObject::destroyed, this,
            [this, window] { windowUnregistered(QString(), window); });
    // Only edits that exist now are connected here; edits created later are picked up when they
    // are polished.
    watchEdits(window);
}

void ControlEventPump::windowUnregistered(const QString&, QObject* object) {
    // static_cast, not qobject_cast: from destroyed the object is no longer a QWidget, and only
    // the pointer value is needed as the key.
    const auto it = queues_.find(static_cast<QWidget*>(object));
    if (it == queues_.end()) return;
    delete it->timer;
    if (it->window) disconnect(it->window, &QObject::destroyed, this, nullptr);
    queues_.erase(it);
}

void ControlEventPump::QueueControlEvent(QWidget* window, const QString& event,
                                         const QString& control, int x, int y) {
    const auto it = queues_.find(window);
    if (it == queues_.end()) return;
    it->records.append({control, event, x, y});
}

void ControlEventPump::DrainControlEvents(QWidget* window) {
    const auto it = queues_.find(window);
    if (it == queues_.end() || it->records.isEmpty()) return;
    // The records are taken out before any handler runs, so a handler that queues more events or
    // unregisters the window cannot disturb this loop; new records wait for the next tick.
    const QList<ControlEventRecord> records = std::exchange(it->records, {});
    // For control Form1_btnOk and event MouseClick this runs On_Form1_btnOk_MouseClick with (x,
    // y).
    for (const ControlEventRecord& record : records)
        runner_(QStringLiteral("On_") + record.CtlName + QLatin1Char('_') + record.EvtName,
                {record.X, record.Y});
}

QList<ControlEventRecord> ControlEventPump::queued(QWidget* window) const {
    const auto it = queues_.find(window);
    return it == queues_.end() ? QList<ControlEventRecord>() : it->records;
}

// ---------------------------------------------------------------- naming

QWidget* ControlEventPump::registeredWindowOf(QObject* object) const {
    // Mouse events also reach the native QWindow, which is mapped back to its registered widget
    // through windowHandle.
    if (object && object->isWindowType()) {
        for (auto it = queues_.begin(); it != queues_.end(); ++it)
            if (it->window && it->window->windowHandle() == object) return it->window;
        return nullptr;
    }
    for (QWidget* w = qobject_cast<QWidget*>(object); w; w = w->parentWidget())
        if (queues_.contains(w)) return w;
    return nullptr;
}

std::optional<ControlEventPump::Hit> ControlEventPump::namedControl(QWidget* widget) const {
    QWidget* window = registeredWindowOf(widget);
    if (!window) return std::nullopt;
    Hit hit;
    hit.window = window;
    hit.control = window;
    // The innermost ancestor below the window with a design name is the control; without one the
    // window itself is.
    for (QWidget* w = widget; w && w != window; w = w->parentWidget())
        if (hasDesignName(*w)) {
            hit.control = w;
            break;
        }
    const QString& scriptName = queues_[window].scriptName;
    // With script name Form1 and object name btnOk the name is Form1_btnOk; the window alone is
    // just Form1.
    hit.name = hit.control == window
                   ? scriptName
                   : QString(scriptName + QLatin1Char('_') + hit.control->objectName());
    return hit;
}

std::optional<ControlEventPump::Hit> ControlEventPump::hitAt(QWidget* window,
                                                             QPointF globalPosition) const {
    const QPoint global = globalPosition.toPoint();
    QWidget* top = window->window();
    QWidget* under = top->childAt(top->mapFromGlobal(global));
    auto hit = namedControl(under ? under : top);
    // The position becomes relative to the named control, not to the window.
    if (hit) hit->position = hit->control->mapFromGlobal(global);
    return hit;
}

// ---------------------------------------------------------------- mouse

void ControlEventPump::mouseMoved(const Hit& hit, bool buttonsUp) {
    const int x = hit.position.x();
    const int y = hit.position.y();
    // Crossing to another name or window queues MouseOut for the previous control on its own
    // window, then MouseOver for the new one.
    if (hit.name != lastName_ || hit.window != lastWindow_) {
        if (!lastName_.isEmpty() && lastWindow_)
            QueueControlEvent(lastWindow_, QStringLiteral("MouseOut"), lastName_, x, y);
        QueueControlEvent(hit.window, QStringLiteral("MouseOver"), hit.name, x, y);
        lastName_ = hit.name;
        lastWindow_ = hit.window;
    }
    if (scriptState().trackMouseMoveEvents)
        QueueControlEvent(hit.window, QStringLiteral("MouseMove"), hit.name, x, y);
    // The filter handles no release events: the release is noticed on the first move with no
    // button held after a press, which queues MouseClick when still over the pressed control and
    // MouseUp in any case.
    if (!buttonsUp || pressedName_.isEmpty()) return;
    if (hit.name == pressedName_)
        QueueControlEvent(hit.window, QStringLiteral("MouseClick"), hit.name, x, y);
    QueueControlEvent(hit.window, QStringLiteral("MouseUp"), hit.name, x, y);
    pressedName_.clear();
}

void ControlEventPump::mousePressed(const Hit& hit, Qt::MouseButton button) {
    // While a press is pending, further presses are ignored; only left and right buttons are
    // reported.
    if (!pressedName_.isEmpty()) return;
    const char* event = button == Qt::LeftButton    ? "MouseLeftDown"
                        : button == Qt::RightButton ? "MouseRightDown"
                                                    : nullptr;
    if (!event) return;
    QueueControlEvent(hit.window, QLatin1String(event), hit.name, hit.position.x(),
                      hit.position.y());
    pressedName_ = hit.name;
}

// One mouse event reaches the filter once per receiver, such as the native window and then the
// widget; the same type, timestamp and global position mark a repeat. Only mouse events are passed
// in, so the cast holds.
bool ControlEventPump::seenBefore(QEvent* event) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const SeenEvent now{int(event->type()), mouse->timestamp(), mouse->globalPosition()};
    const bool same = now.type == seen_.type && now.timestamp == seen_.timestamp &&
                      now.position == seen_.position;
    seen_ = now;
    return same;
}

// ---------------------------------------------------------------- edits

void ControlEventPump::editEvent(QWidget* edit, const QString& event) {
    if (const auto hit = namedControl(edit)) QueueControlEvent(hit->window, event, hit->name, 0, 0);
}

void ControlEventPump::watchEdit(QWidget* edit) {
    if (edit->property(kWatchedProperty).toBool()) return;
    edit->setProperty(kWatchedProperty, true);
    const QPointer<QWidget> kept(edit);
    const auto changed = [this, kept] {
        if (kept) editEvent(kept, QStringLiteral("Changed"));
    };
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        connect(line, &QLineEdit::textChanged, this, changed);
    else if (auto* text = qobject_cast<QTextEdit*>(edit))
        connect(text, &QTextEdit::textChanged, this, changed);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(edit))
        connect(plain, &QPlainTextEdit::textChanged, this, changed);
}

void ControlEventPump::watchEdits(QWidget* root) {
    for (QWidget* child : root->findChildren<QWidget*>())
        if (isEdit(child)) watchEdit(child);
}

// ---------------------------------------------------------------- the filter

bool ControlEventPump::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress: {
        QWidget* window = registeredWindowOf(watched);
        if (!window || seenBefore(event)) break;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF global = mouse->globalPosition();
        ScriptState& state = scriptState();
        // The script's mouse position is the rounded global position, set even when no control is
        // hit.
        state.mouseX = qRound(global.x());
        state.mouseY = qRound(global.y());
        const auto hit = hitAt(window, global);
        if (!hit) break;
        if (event->type() == QEvent::MouseMove)
            mouseMoved(*hit, mouse->buttons() == Qt::NoButton);
        else
            mousePressed(*hit, mouse->button());
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (isEdit(watched))
            editEvent(static_cast<QWidget*>(watched), event->type() == QEvent::FocusIn
                                                          ? QStringLiteral("GotFocus")
                                                          : QStringLiteral("LostFocus"));
        break;
    case QEvent::Polish:
        // Any polished edit is connected, but its events are queued only when it lies in a
        // registered window.
        if (isEdit(watched)) watchEdit(static_cast<QWidget*>(watched));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velmora::script
