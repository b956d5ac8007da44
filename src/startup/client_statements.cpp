/*
 * Carries out the script statements that need the client's windows, finding the main window
 * registered as "main" for those that act on it. Those statements do nothing, or return false,
 * while it is missing. Pictures are read from files, stretched and shown in the exhibit window.
 * Documents and mail open their dialogs over the main window. HTML pages and page loading go to
 * the browser functions, and printing goes to the report printer.
 */
#include "client_statements.h"

#include "client_browser.h"
#include "data/question_file.h"
#include "data/test_data.h"
#include "delivery/frm_main.h"
#include "dialogs/frm_email.h"
#include "dialogs/frm_explanation.h"
#include "dialogs/frm_full_exhibit.h"
#include "forms/frm_canvas.h"
#include "platform/twips.h"
#include "scoring/print_reports.h"
#include "script/command_windows.h"
#include "script/script_host.h"
#include "script/script_state.h"

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace velmora {
namespace {

// A picture stretched to the sizes of "command.showimage": pixels, or a percentage of its
// natural size.
QImage stretched(const QImage& picture, std::optional<script::statements::PictureSize> width,
                 std::optional<script::statements::PictureSize> height) {
    // Without a width the picture keeps its natural size, even when a height is given.
    if (!width || picture.isNull()) return picture;
    const auto pixels = [](const script::statements::PictureSize& size, int natural) {
        // For example, 50 percent of a 640-pixel width is 320. A pixel size is used as given,
        // truncated to an integer.
        return size.percent ? int(natural * size.value / 100) : int(size.value);
    };
    const int w = pixels(*width, picture.width());
    const int h = height ? pixels(*height, picture.height()) : picture.height();
    // A size that works out at zero or less leaves the picture unscaled.
    if (w <= 0 || h <= 0) return picture;
    return picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

delivery::frmMain* ClientStatements::mainWindow() const {
    return qobject_cast<delivery::frmMain*>(scripts_.registeredWindow(QStringLiteral("main")));
}

bool ClientStatements::printText(const QString& text) {
    return scoring::printPlainText(text);
}

void ClientStatements::endTest() {
    if (delivery::frmMain* main = mainWindow()) main->doEndRoutine();
}

void ClientStatements::endApplication() {
    // An application's canvas goes first: closing it runs the script's "onend".
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<forms::frmCanvas*>(window) && window->isVisible()) window->close();
    // After the canvases, every top-level window is hidden, not closed, before the event loop is
    // told to end with status 0.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}

void ClientStatements::clickMainButton(const QString& target) {
    if (delivery::frmMain* main = mainWindow()) main->pressScriptTarget(target);
}

bool ClientStatements::choose(const QString& choice) {
    delivery::frmMain* main = mainWindow();
    if (!main) return false;
    // Letters are case-sensitive here and map to boxes counted from 0, so "c" is box 2. Upper-case
    // letters and other text become a typed answer.
    if (choice.size() == 1 && choice[0] >= u'a' && choice[0] <= u'h') {
        main->setAnswerBoxTicked(choice[0].unicode() - 'a', true);
    } else if (choice == QLatin1String("all") || choice == QLatin1String("none")) {
        for (int i = 0; i < 8; ++i)
            main->setAnswerBoxTicked(i, choice == QLatin1String("all"));
    } else {
        main->setTypedAnswerFromScript(choice);
    }
    // Returns false only while no main window is registered.
    return true;
}

void ClientStatements::jumpToQuestion(int number) {
    if (delivery::frmMain* main = mainWindow()) main->jumpToQuestion(number);
}

std::optional<int> ClientStatements::questionNumberOfId(const QString& id) const {
    return data::questionNumberOfId(scripts_.testData().folder(), id);
}

void ClientStatements::moveMainWindow(int left, int top, int width, int height) {
    // The coordinates arrive in twips and are converted to a pixel rectangle.
    if (delivery::frmMain* main = mainWindow())
        main->setGeometry(twipsRect(left, top, width, height));
}

bool ClientStatements::showPicture(const QString& path,
                                   std::optional<script::statements::PictureSize> width,
                                   std::optional<script::statements::PictureSize> height) {
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull()) return false;
    dialogs::frmFullExhibit::run(stretched(picture, width, height), QString(), mainWindow());
    return true;
}

void ClientStatements::showDocument(const QString& text) {
    // The text is kept in the script state before the modal window opens.
    script::scriptState().messageText = text;
    dialogs::frmExplanation window(text, QString(), mainWindow());
    window.setWindowTitle(QStringLiteral("Document"));
    window.exec();
}

void ClientStatements::showHtml(const QString& location) {
    showDocumentWindow(location, QString(), false, mainWindow());
}

void ClientStatements::showInlineHtml(const QString& location) {
    navigateInlineBrowser(mainWindow(), location);
}

bool ClientStatements::loadPageBody(const QString& address, QString& text) {
    return loadWebPageBody(address, text);
}

bool ClientStatements::showSplash(const QString& path, int seconds) {
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull()) return false;
    // The splash lives on the stack, so it disappears when the method returns after the pause.
    QLabel splash;
    splash.setWindowFlags(Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    splash.setPixmap(QPixmap::fromImage(picture));
    splash.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        splash.move(screen->geometry().center());
    splash.show();
    // Seconds become milliseconds: 3 gives a 3000 ms pause.
    script::statements::waitOnPauseTimer(seconds * 1000);
    return true;
}

void ClientStatements::setQuestionTextColour(std::uint32_t colour) {
    if (delivery::frmMain* main = mainWindow())
        main->setQuestionTextColour(colorFromRgbValue(colour));
}

bool ClientStatements::sendMail(const mail::MailMessage& message) {
    return dialogs::frmEmail::run(message, mainWindow());
}

// The "trace(" statement writes into the same trace window as the command object's Trace.
void ClientStatements::trace(const QString& text) { script::commandWindows().trace(text); }

void ClientStatements::refresh() {
    // Only the active window is repainted, at once; with no active window nothing happens.
    if (QWidget* active = QApplication::activeWindow()) active->repaint();
}

} // namespace velmora
