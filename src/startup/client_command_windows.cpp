#include "client_command_windows.h"

#include "dialogs/frm_explanation.h"
#include "dialogs/frm_full_exhibit.h"
#include "scoring/print_reports.h"

#include <QImage>
#include <QMetaObject>

namespace velmora {

namespace {

// A size of ShowImage: pixels, 0 for the natural size, a negative value a percentage of it.
int stretched(int size, int natural) {
    if (size == 0) return natural;
    return size < 0 ? natural * -size / 100 : size;
}

} // namespace

void ClientCommandWindows::showDocument(const QString& text) {
    dialogs::frmExplanation window(text, QString());
    window.setWindowTitle(QStringLiteral("Document"));
    window.exec();
}

bool ClientCommandWindows::showImage(const QString& path, int width, int height) {
    const QImage picture(path);
    if (picture.isNull()) return false;
    const QSize size(stretched(width, picture.width()), stretched(height, picture.height()));
    if (size.isEmpty()) return false;
    dialogs::frmFullExhibit::run(picture.scaled(size), QString());
    return true;
}

bool ClientCommandWindows::printDocument(const QString& text) {
    return scoring::PrintDocumentText(text, false);
}

// The main window's end routine when the main window is open; otherwise the run ends as the
// host window's would.
void ClientCommandWindows::endSoft() {
    if (QObject* main = host().registeredWindow(QStringLiteral("main")))
        QMetaObject::invokeMethod(main, "doEndRoutine", Qt::QueuedConnection);
    else
        ScriptCommandWindows::endSoft();
}

} // namespace velmora
