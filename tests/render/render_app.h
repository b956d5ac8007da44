#pragma once
// The application object the render tests measure fonts with.

#include <QApplication>

namespace velmora::render {

QApplication& testApplication();

} // namespace velmora::render
