/*
 * Carries the script command object's window commands into the running client, mostly by finding
 * the window registered as "main" and acting on its child controls by object name. The rest pass
 * through to the statement host or the browser functions. Choose clicks answer boxes, so the
 * window's own click handling runs, or else fills the typed answer. Click runs Next and Back as
 * the window's own actions and finds the correct option by its caption.
 */
#include "client_command_windows.h"

#include "client_browser.h"
#include "data/cls_question.h"
#include "delivery/frm_main.h"
#include "scoring/script_printer.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMetaObject>

namespace velmora {

namespace {

// Answer boxes carry an "index" property from 1 to 8, one for each letter a to h.
constexpr int kAnswerBoxes = 8;

// Targets that run a navigation of the main window at once: target, the window's action.
struct NavigationTarget {
    const char* target;
    const char* action;
};
constexpr NavigationTarget kNavigationTargets[] = {{"next", "doNext"}, {"back", "doBack"}};

constexpr const char* kCorrectOptionTargets[] = {"option_correct", "correct_option",
                                                 "correct option"};

} // namespace

QWidget* ClientCommandWindows::mainWindow() const {
    return qobject_cast<QWidget*>(host().registeredWindow(QStringLiteral("main")));
}

// Returns the first child button with this object name whose "index" property equals index. A
// negative index takes the first button found. Returns null when there is no main window or no
// match.
QAbstractButton* ClientCommandWindows::mainButton(const QString& name, int index) const {
    QWidget* main = mainWindow();
    if (!main) return nullptr;
    for (QAbstractButton* button : main->findChildren<QAbstractButton*>(name))
        if (index < 0 || button->property("index").toInt() == index) return button;
    return nullptr;
}

// "all", "none" (in those two spellings only), a letter a to h, or the typed answer of a question
// of style code 3.
void ClientCommandWindows::showScrollBar(int height) {
    if (auto* main = qobject_cast<delivery::frmMain*>(mainWindow())) main->showScrollBar(height);
}

void ClientCommandWindows::printText(const QString& text, bool lineBreak) {
    scoring::scriptPrinter().print(text, lineBreak);
}

void ClientCommandWindows::choose(const QString& answer) {
    if (!mainWindow()) return;
    // Only these exact spellings count. "All" matches neither, and it is not a single letter, so
    // it falls through to the typed answer.
    const bool all = answer == QLatin1String("all") || answer == QLatin1String("ALL");
    const bool none = answer == QLatin1String("none") || answer == QLatin1String("NONE");
    const QString letter = answer.toLower();
    const bool isLetter = letter.size() == 1 && letter[0] >= u'a' && letter[0] <= u'h';
    if (all || none || isLetter) {
        for (int box = 1; box <= kAnswerBoxes; ++box) {
            QAbstractButton* check = mainButton(QStringLiteral("chkAnswer"), box);
            // A letter picks one box by its position: "c" is 99 − 97 + 1, which is box 3. "all"
            // and "none" take every box.
            const bool wanted = isLetter ? box == letter[0].unicode() - u'a' + 1 : true;
            // A box is clicked only when its checked state equals none. So "all" ticks the
            // unticked boxes, "none" unticks the ticked ones, and a letter ticks its box but never
            // unticks it. Hidden boxes are left alone.
            if (check && wanted && !check->isHidden() && check->isChecked() == none) check->click();
        }
        return;
    }
    // Any other answer is typed only for a question whose answer kind, trimmed, is "3"; otherwise
    // it is dropped.
    if (data_.currentRecord().answerKind().trimmed() != QLatin1String("3")) return;
    if (auto* typed = mainWindow()->findChild<QLineEdit*>(QStringLiteral("txtAnswer")))
        typed->setText(answer);
}

void ClientCommandWindows::click(const QString& target) {
    QWidget* main = mainWindow();
    if (!main) return;
    for (const NavigationTarget& t : kNavigationTargets)
        if (target == QLatin1String(t.target)) {
            // Only Next marks the navigation as made by a script, and the flag is set before the
            // action runs.
            if (target == QLatin1String("next")) script::scriptState().scriptNavigated = true;
            QMetaObject::invokeMethod(main, t.action);
            return;
        }
    for (const char* correct : kCorrectOptionTargets)
        if (target == QLatin1String(correct)) return clickCorrectOption();
    // Targets that are neither in the navigation table nor a correct-option spelling go to the
    // main window through the statement host.
    statements_.clickMainButton(target);
}

// The first option whose caption is the question's first choice.
void ClientCommandWindows::clickCorrectOption() {
    const QString first = data::clsQuestion(data_)
                              .GetChoiceText(data_.currentNumber(), QStringLiteral("A"))
                              .trimmed();
    // Option buttons are looked for at indexes 0 to 8. The first whose trimmed caption matches is
    // clicked; if no caption matches, nothing is clicked.
    for (int i = 0; i < 9; ++i)
        if (QAbstractButton* option = mainButton(QStringLiteral("opt"), i);
            option && option->text().trimmed() == first) {
            option->click();
            return;
        }
}

// ShowImage sizes: pixels, 0 for the natural size, a negative value a percentage of it.
static std::optional<script::statements::PictureSize> pictureSize(int size) {
    if (size == 0) return std::nullopt;
    // For example, −50 gives 50 percent of the natural size and 200 gives 200 pixels.
    return script::statements::PictureSize{double(size < 0 ? -size : size), size < 0};
}

bool ClientCommandWindows::showImage(const QString& path, int width, int height) {
    return statements_.showPicture(path, pictureSize(width), pictureSize(height));
}

void ClientCommandWindows::showHtml(const QString& source, const QString& caption,
                                    bool printButton) {
    showDocumentWindow(source, caption, printButton, statements_.mainWindow());
}

void ClientCommandWindows::setFormElement(const QString& name, const QString& value) {
    setDocumentFormElement(name, value);
}

} // namespace velmora
