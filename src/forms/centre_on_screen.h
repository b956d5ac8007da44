#pragma once
// Script-built windows open centred on the screen.

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace velmora::forms {

inline void centreOnScreen(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

} // namespace velmora::forms
