/*
 * Implements the message presenter over the family windows and parses the comma-separated requests
 * they take. installInputDialogs keeps one driver alive in a static and registers it.
 * showInputDialog finds the kind in kKinds and passes the folder, message and title to that kind's
 * ask function. Each ask function builds a fresh window on every round of its retry loop, so
 * nothing from a rejected answer carries into the next round.
 */
#include "dialogs/input_dialog_driver.h"

#include "data/text_helpers.h"
#include "data/text_reference.h"
#include "dialogs/frm_amsgbox.h"
#include "dialogs/frm_input.h"
#include "dialogs/frm_input_doc.h"
#include "dialogs/frm_input_list.h"
#include "dialogs/frm_input_order.h"
#include "dialogs/frm_question.h"
#include "dialogs/picture_inputs.h"
#include "script/script_state.h"

#include <QApplication>
#include <QPointer>
#include <cstdio>
#include <memory>

namespace velmora::dialogs {

namespace {

// This may be null, and then the new window has no parent.
QWidget* parentWindow() {
    return QApplication::activeWindow();
}

bool haveWindowSystem() {
    // A QCoreApplication without widgets cannot show windows, so the driver runs unattended.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// The prompt on screen, closed (answering No) when another one is asked for.
QPointer<frmQuestion>& openPrompt() {
    static QPointer<frmQuestion> prompt;
    return prompt;
}

QString withCommas(QString text) {
    // Only "&#044;" is turned back into a comma, and only after the split, so an escaped comma
    // stays inside its part.
    return text.replace(QLatin1String("&#044;"), QLatin1String(","));
}

ChoiceRequest choiceRequest(const QString& message, bool commasInMessage, bool commasInEntries) {
    const QStringList parts = requestParts(message);
    ChoiceRequest request;
    // split always yields at least one part, so front() has an element, and an empty request gives
    // no entries.
    request.message = data::trimBlanks(parts.front());
    if (commasInMessage) request.message = withCommas(request.message);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString entry = data::trimBlanks(parts[i]);
        // As a list, "Pick one, red , blue\r\n" gives the message "Pick one" and the entries "red"
        // and "blue".
        request.entries << (commasInEntries ? withCommas(entry) : entry);
    }
    return request;
}

// Shows a window of the family modally; true when its OK closed it (a window closed from
// outside, as when the program ends, is not asked again).
template <class Window>
bool showModal(Window& window, const QString& message, const QString& title) {
    window.setMessage(message);
    window.setWindowTitle(title);
    return window.exec() == QDialog::Accepted;
}

using Ask = QString (*)(const QString& folder, const QString& message, const QString& title);

QString askString(const QString& folder, const QString& message, const QString& title) {
    frmInput window(folder, parentWindow());
    showModal(window, message, title);
    return window.result();
}

QString askInteger(const QString& folder, const QString& message, const QString& title) {
    for (;;) {
        frmInput window(folder, parentWindow());
        const bool answered = showModal(window, message, title);
        // A closed window returns at once, whatever it holds. Otherwise a non-numeric answer shows
        // the message and a new window asks again.
        if (!answered || isNumericAnswer(window.result())) return window.result();
        ShowMessage(QStringLiteral("Please enter a numeric value."),
                    QStringLiteral("Invalid Entry"));
    }
}

QString askList(const QString& folder, const QString& message, const QString& title) {
    const ChoiceRequest request = listRequest(message);
    frmInputList window(folder, parentWindow());
    window.setEntries(request.entries);
    showModal(window, request.message, title);
    return window.result().isEmpty() ? QStringLiteral("[No Selection]") : window.result();
}

QString askOrder(const QString& folder, const QString& message, const QString& title) {
    ChoiceRequest request = orderRequest(message);
    if (request.entries.size() > frmInputOrder::kEntries) {
        std::fprintf(stderr, "Ordered List: only the first %d of %d entries can be ordered\n",
                     frmInputOrder::kEntries, int(request.entries.size()));
        // With ten entries, a note goes to stderr and the tenth entry is dropped.
        request.entries.resize(frmInputOrder::kEntries);
    }
    for (;;) {
        frmInputOrder window(folder, parentWindow());
        window.setEntries(request.entries);
        const bool answered = showModal(window, request.message, title);
        // With nothing to order there is nothing to ask again for.
        if (!answered || !window.answer().isEmpty() || request.entries.isEmpty())
            return window.answer();
        ShowMessage(QStringLiteral("Nothing was selected. Please try again."),
                    QStringLiteral("Invalid Selection"));
    }
}

QString askDocument(const QString& folder, const QString& message, const QString&) {
    for (;;) {
        frmInputDoc window(folder, parentWindow());
        // The request becomes the caption and the message area stays empty.
        const bool answered = showModal(window, QString(), message);
        if (!answered || !window.result().isEmpty()) return window.result();
        ShowMessage(QStringLiteral("Nothing was entered. Please try again."),
                    QStringLiteral("Invalid Entry"));
    }
}

QString askHotSpotRequest(const QString&, const QString& message, const QString&) {
    return askHotSpot(message);
}

QString askDragAndDropRequest(const QString&, const QString& message, const QString&) {
    return askDragAndDrop(message);
}

struct InputKind {
    const char* name;
    Ask ask;
};

// The empty kind maps to the one-line input. A kind that matches no name, including one that
// differs only in case, answers empty.
constexpr InputKind kKinds[] = {
    {"", askString},
    {"String", askString},
    {"Integer", askInteger},
    {"List", askList},
    {"Order", askOrder},
    {"Doc", askDocument},
    {"HotSpot", askHotSpotRequest},
    {"DragAndDrop", askDragAndDropRequest},
};

} // namespace

QStringList requestParts(QString request) {
    // Only one line break is removed, so "a\r\n\r\n" becomes "a\r\n".
    if (request.endsWith(QLatin1String("\r\n")))
        request.chop(2);
    else if (request.endsWith(u'\n') || request.endsWith(u'\r'))
        request.chop(1);
    return request.split(u',');
}

ChoiceRequest listRequest(const QString& message) {
    return choiceRequest(message, true, false);
}

ChoiceRequest orderRequest(const QString& message) {
    return choiceRequest(message, false, true);
}

bool isNumericAnswer(const QString& answer) {
    // An exact "0" is accepted on its own, because a real zero also reads as 0.0, which the second
    // test would refuse.
    return answer == QLatin1String("0") || data::leadingValue(answer) != 0.0;
}

InputDialogDriver::InputDialogDriver(const QString& testDataFolder, bool windows)
    : folder_(testDataFolder), windows_(windows && haveWindowSystem()) {}

void InputDialogDriver::showMessage(const QString& text, const QString& title) {
    script::scriptState().messageBoxText = text;
    if (!windows_) return;
    frmaMsgBox window(folder_, parentWindow());
    showModal(window, text, title);
}

bool InputDialogDriver::askYesNo(const QString& text, const QString& title) {
    if (!windows_) return false;
    // A prompt that is still open is closed as rejected before the new one is built.
    if (openPrompt()) openPrompt()->done(QDialog::Rejected);
    frmQuestion window(folder_, parentWindow());
    // The stack window's address is held only while exec runs, and the QPointer becomes null when
    // the window is destroyed.
    openPrompt() = &window;
    showModal(window, text, title);
    // Any close other than Yes, including the done call above, leaves answer_ at its "NO" default.
    return window.answer() == QLatin1String("YES");
}

QString InputDialogDriver::showInputDialog(const QString& message, const QString& title,
                                           const QString& kind) {
    if (!windows_) return {};
    for (const InputKind& entry : kKinds)
        if (kind == QLatin1String(entry.name)) return entry.ask(folder_, message, title);
    return {};
}

void installInputDialogs(const QString& testDataFolder, bool windows) {
    // Each call replaces the driver. The presenter is switched to the new driver before the move
    // frees the old one.
    static std::unique_ptr<InputDialogDriver> driver;
    auto next = std::make_unique<InputDialogDriver>(testDataFolder, windows);
    setDefaultMessagePresenter(next.get());
    driver = std::move(next);
}

} // namespace velmora::dialogs
