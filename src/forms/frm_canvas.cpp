/*
 * Implements the script-driven application window. The constructor registers it with the script
 * events and sets up its event timer, and CreateControl adds named controls. The first activation
 * (from WindowActivate, or a zero-time timer after Show) loads pictures, fixes the size, installs
 * an application-wide event filter and raises the load handler. The filter reports each key press
 * once; closing stops the filter and timer, closes the other top-level windows and raises the end
 * handler.
 */
#include "forms/frm_canvas.h"

#include "forms/canvas_pictures.h"
#include "forms/centre_on_screen.h"
#include "forms/custom_controls.h"
#include "forms/key_codes.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "script/events.h"
#include "script/script_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace velmora::forms {

namespace {

void runHandler(const char* name, const QVariantList& arguments = {}) {
    script::events().runHandler(QLatin1String(name), arguments);
}

void showPicture(QWidget& control, CustomControlKind kind, const QImage& picture) {
    const QPixmap pixmap = QPixmap::fromImage(picture);
    if (kind == CustomControlKind::Image) {
        // An image takes the size of its picture.
        static_cast<QLabel&>(control).setPixmap(pixmap);
        control.resize(pixmap.size());
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->setIcon(pixmap);
        button->setIconSize(pixmap.size());
    }
}

} // namespace

frmCanvas::frmCanvas(const QString& testDataFolder, const QString& scriptName, QWidget* parent)
    : QWidget(parent, Qt::Window), scriptName_(scriptName), testDataFolder_(testDataFolder) {
    setObjectName(QStringLiteral("frmCanvas"));
    setWindowTitle(QStringLiteral("App"));
    setFocusPolicy(Qt::StrongFocus);
    resize(twipsToPixels(kCanvasWidthTwips), twipsToPixels(kCanvasHeightTwips));
    // Its own event timer, so that the window's generic timer event is not added.
    eventTimer_ = new QTimer(this);
    eventTimer_->setObjectName(QLatin1String(script::kEventTimerName));
    connect(eventTimer_, &QTimer::timeout, this, [] { runHandler(canvas_event::EventTimer); });
    script::events().registerWindow(scriptName_, this);
}

frmCanvas::~frmCanvas() {
    // qApp may already be gone if the window is destroyed during shutdown.
    if (qApp) qApp->removeEventFilter(this);
    script::events().unregisterWindow(scriptName_, this);
}

bool frmCanvas::CreateControl(const QString& kindText, const QString& name) {
    const auto kind = customControlKind(kindText);
    const QString controlName = name.trimmed();
    if (!kind || controlName.isEmpty()) return false;
    for (const QObject* child : children())
        if (child->objectName().compare(controlName, Qt::CaseInsensitive) == 0) return false;
    const QString handler =
        scriptName_.toLower() + QLatin1Char('_') + controlName + QStringLiteral("_click");
    QWidget* control = makeCustomControl(*kind, *this, testDataFolder_,
                                         [handler] { script::events().fireControlEvent(handler); });
    if (!control) return false;
    control->setObjectName(controlName);
    // makeCustomControl returns the control hidden, so it is raised above earlier controls and
    // shown here.
    control->raise();
    control->show();
    return true;
}

void frmCanvas::loadPictures() {
    QStringList failed;
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const auto kind = customControlKindOf(*control);
        if (!kind) continue;
        control->setCursor(Qt::PointingHandCursor);
        if (!customControlInfo(*kind).takesPicture) continue;
        const NamedPicture picture = loadNamedPicture(testDataFolder_, control->objectName());
        // Failures from all the controls are gathered into one message.
        failed << picture.failed;
        if (!picture.picture.isNull()) showPicture(*control, *kind, picture.picture);
    }
    if (!failed.isEmpty())
        ShowMessage(pictureFailureText(failed), QLatin1String(kPictureFailureTitle));
}

void frmCanvas::firstActivation() {
    // Both the activation event and the timer after Show can get here; only the first call runs.
    if (activated_) return;
    activated_ = true;
    loadPictures();
    setFixedSize(size()); // the border is no longer sizable
    qApp->installEventFilter(this);
    runHandler(canvas_event::Load);
    Q_EMIT loaded();
}

bool frmCanvas::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) firstActivation();
    if (event->type() == QEvent::Show && !activated_) {
        centreOnScreen(*this); // at the size the script gave it
        // A window system that activates nothing (no window manager) still starts the
        // application once the window is up.
        QTimer::singleShot(0, this, [this] {
            // The window may have been hidden or closed before the timer fired.
            if (isVisible()) firstActivation();
        });
    }
    return QWidget::event(event);
}

void frmCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    runHandler(canvas_event::Resize);
}

void frmCanvas::closeEvent(QCloseEvent* event) {
    // This guard matters because closing the other windows or running the end handler may close
    // this window again.
    if (closing_) return;
    closing_ = true;
    qApp->removeEventFilter(this);
    eventTimer_->stop();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible()) window->close();
    runHandler(canvas_event::End);
    event->accept();
    Q_EMIT closed();
}

// Keyboard preview: every key pressed in the canvas, before the control with the focus gets it.
bool frmCanvas::keyPressed(QObject* receiver, const QKeyEvent& key) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || widget->window() != this) return false;
    // A key a control does not take is passed on to its parent: count it once, at the first.
    QWidget* focus = focusWidget();
    // A key first reaches the focus widget, or the canvas itself when nothing has focus; when that
    // widget ignores the key, Qt resends it to the parent, which this test skips.
    if (widget != (focus ? focus : this)) return false;
    runHandler(canvas_event::KeyPress,
               {scriptKeyCode(key.key(), key.modifiers()), scriptShiftState(key.modifiers())});
    return true;
}

bool frmCanvas::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && !closing_)
        keyPressed(watched, static_cast<const QKeyEvent&>(*event));
    // Always false: the key still goes on to the control, and the script only sees it first.
    return false;
}

} // namespace velmora::forms
