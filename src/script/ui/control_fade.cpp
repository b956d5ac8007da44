/*
 * Finds a control by its script name and fades it in or out. fadeControl puts an opacity effect on
 * the control and animates it while a local event loop, closed to user input, waits for the
 * animation to finish or the effect to be destroyed; the call returns only then. fadeDurationMs
 * turns Speed into a whole number of 10 ms steps.
 */
#include "script/ui/control_fade.h"

#include <QEventLoop>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QWidget>

namespace velmora::script {

int fadeDurationMs(int speed) {
    if (speed >= kFadeLevels) return 0;
    // Rounds up: Speed 100 needs (255 + 99) / 100 = 3 steps, 30 ms; Speed 0 or below takes all 255
    // steps, 2550 ms.
    const int steps = speed <= 0 ? kFadeLevels : (kFadeLevels + speed - 1) / speed;
    return steps * kFadeStepMs;
}

QWidget* namedControl(QWidget& window, const QString& name) {
    static const QRegularExpression kElement(QStringLiteral(R"(^\s*(\w+)\s*\(\s*(\d+)\s*\)\s*$)"));
    const QRegularExpressionMatch element = kElement.match(name);
    const QString wanted = element.hasMatch() ? element.captured(1) : name.trimmed();
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (child->objectName().compare(wanted, Qt::CaseInsensitive) != 0) continue;
        // A child without an index property reads as 0, so it matches "name(0)".
        if (!element.hasMatch() || child->property("index").toInt() == element.captured(2).toInt())
            return child;
    }
    return nullptr;
}

void fadeControl(QWidget& control, int speed, bool in) {
    auto* effect = new QGraphicsOpacityEffect(&control);
    effect->setOpacity(in ? 0.0 : 1.0);
    control.setGraphicsEffect(effect); // replaces (and deletes) an earlier fade's effect
    if (in) control.show();
    const int duration = fadeDurationMs(speed);
    if (duration > 0) {
        QPointer<QWidget> guard(&control);
        auto* animation = new QPropertyAnimation(effect, "opacity", effect);
        animation->setDuration(duration);
        animation->setStartValue(in ? 0.0 : 1.0);
        animation->setEndValue(in ? 1.0 : 0.0);
        QEventLoop loop;
        QObject::connect(animation, &QPropertyAnimation::finished, &loop, &QEventLoop::quit);
        // A second fade on the same control replaces this effect, deleting it and the animation it
        // owns, so finished would never arrive; the destruction ends the wait instead.
        QObject::connect(effect, &QObject::destroyed, &loop, &QEventLoop::quit);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
        // Input is held back as during the script's other waits; painting goes on.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!guard) return; // the window closed during the fade
    }
    if (in) {
        control.setGraphicsEffect(nullptr); // fully shown, drawn as before
    } else {
        control.hide();
        control.setGraphicsEffect(nullptr);
    }
}

} // namespace velmora::script
