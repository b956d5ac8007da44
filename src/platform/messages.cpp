/*
 * Routes ShowMessage, AskYesNo and ShowInputDialog to one presenter, after first writing each to
 * stderr. The presenter is the one set with setMessagePresenter, else the default, else a log-only
 * presenter. The two pointers are plain globals with no locking.
 */
#include "messages.h"

#include <cstdio>

namespace velmora {
namespace {

MessagePresenter* gPresenter = nullptr;
MessagePresenter* gDefault = nullptr;

// Without a window layer there is nothing to show: the stderr line is all, and the answer No.
struct LogOnlyPresenter final : MessagePresenter {
    void showMessage(const QString&, const QString&) override {}
    bool askYesNo(const QString&, const QString&) override { return false; }
};

// Precedence: the set presenter, then the default, then logOnly.
MessagePresenter& presenter() {
    static LogOnlyPresenter logOnly;
    if (gPresenter) return *gPresenter;
    return gDefault ? *gDefault : logOnly;
}

void logToStderr(const QString& text, const QString& title) {
    // The log line goes out before the presenter runs, so it appears even while a modal window
    // waits.
    const QByteArray line = messageLogLine(text, title).toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
}

} // namespace

QString MessagePresenter::showInputDialog(const QString&, const QString&, const QString&) {
    return {};
}

MessagePresenter* setMessagePresenter(MessagePresenter* next) {
    // The previous presenter is returned so the caller can restore it afterwards.
    MessagePresenter* previous = gPresenter;
    gPresenter = next;
    return previous;
}

void setDefaultMessagePresenter(MessagePresenter* presenter) {
    gDefault = presenter;
}

QString messageLogLine(const QString& text, const QString& title) {
    QString flat = text;
    // "\r\n" is replaced first so that it becomes one " / " rather than two.
    flat.replace(QLatin1String("\r\n"), QLatin1String(" / "));
    flat.replace(QLatin1Char('\r'), QLatin1String(" / "));
    flat.replace(QLatin1Char('\n'), QLatin1String(" / "));
    return title + QLatin1String(": ") + flat;
}

void ShowMessage(const QString& text, const QString& title) {
    logToStderr(text, title);
    presenter().showMessage(text, title);
}

bool AskYesNo(const QString& text, const QString& title) {
    logToStderr(text, title);
    return presenter().askYesNo(text, title);
}

QString ShowInputDialog(const QString& message, const QString& title, const QString& kind) {
    logToStderr(message, title);
    return presenter().showInputDialog(message, title, kind);
}

} // namespace velmora
