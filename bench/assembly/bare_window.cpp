// The floor of start-up: a Qt Widgets program showing one window with a line of text, ending once
// it has painted.

#include "first_paint.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    velmora::bench::endAtFirstPaint(app, nullptr);
    QLabel window(QStringLiteral("Question 1"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
