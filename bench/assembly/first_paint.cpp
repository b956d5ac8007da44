/*
 * Installs an application-wide event filter that watches paint events. At the first paint of a
 * window of the wanted class, it schedules an immediate process exit with status 0, after
 * optionally listing the shared libraries then mapped. With VELMORA_BENCH_PAINTS set, each paint
 * it sees before that is logged to standard error.
 */
#include "first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPaintEvent>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace velmora::bench {
namespace {

// The file names of the shared libraries this process has mapped, one a line.
void writeMappedLibraries(const QString& path) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    QFile out(path);
    if (!maps.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return;
    QSet<QByteArray> seen;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        // The path in a maps line starts at its first '/'; a library mapped in several segments is
        // written only once.
        if (slash < 0 || !line.contains(".so")) continue;
        const QByteArray file = line.mid(slash);
        if (seen.contains(file)) continue;
        seen.insert(file);
        out.write(file + '\n');
    }
}

class FirstPaint final : public QObject {
public:
    explicit FirstPaint(const char* className) : className_(className) {}

    // It returns false every time, so each paint still reaches its widget; done_ lets only the
    // first matching paint end the process.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || done_) return false;
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget && qEnvironmentVariableIsSet("VELMORA_BENCH_PAINTS"))
            std::fprintf(stderr, "paint %s %s %dx%d region %dx%d\n",
                         widget->window()->metaObject()->className(),
                         widget->metaObject()->className(), widget->width(), widget->height(),
                         static_cast<const QPaintEvent*>(event)->region().boundingRect().width(),
                         static_cast<const QPaintEvent*>(event)->region().boundingRect().height());
        // The class is tested on the top-level window, so a paint of any child inside that window
        // counts.
        if (!widget || (className_ && !widget->window()->inherits(className_))) return false;
        done_ = true;
        // A zero-delay timer fires only after control has returned to the event loop.
        QTimer::singleShot(0, [] { end(); }); // after this paint has reached the window
        return false;
    }

private:
    static void end() {
        const QString maps = qEnvironmentVariable("VELMORA_BENCH_MAPS");
        if (!maps.isEmpty()) writeMappedLibraries(maps);
        std::fflush(nullptr);
        // _Exit runs no destructors or exit handlers, so buffered output is flushed by hand first.
        std::_Exit(0);
    }

    const char* className_;
    bool done_ = false;
};

} // namespace

void endAtFirstPaint(QCoreApplication& app, const char* className) {
    // The filter is never deleted; it lives until the process ends through _Exit.
    app.installEventFilter(new FirstPaint(className));
}

} // namespace velmora::bench
