#include "client_command_windows.h"

#include "data/cls_question.h"
#include "dialogs/frm_explanation.h"
#include "dialogs/frm_full_exhibit.h"
#include "scoring/print_reports.h"

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QMetaObject>

namespace velmora {

namespace {

// A size of ShowImage: pixels, 0 for the natural size, a negative value a percentage of it.
int stretched(int size, int natural) {
    if (size == 0) return natural;
    return size < 0 ? natural * -size / 100 : size;
}

constexpr int kAnswerBoxes = 8;

// Click targets that press a button of the main window, by the button's design name.
struct ClickTarget {
    const char* target;
    const char* control;
};
constexpr ClickTarget kClickTargets[] = {
    {"print", "cmdPrint"},      {"help", "cmdHelp"},          {"hint", "cmdExplanation"},
    {"show", "cmdShowAnswers"}, {"end", "cmdExit"},           {"review", "cmdReview"},
    {"mark", "chkMarkQuestion"}, {"qbutton", "cmdShowExhibit"},
};

// Targets that run a navigation of the main window at once.
constexpr ClickTarget kNavigationTargets[] = {{"next", "doNext"}, {"back", "doBack"}};

constexpr const char* kCorrectOptionTargets[] = {"option_correct", "correct_option",
                                                  "correct option"};

} // namespace

QWidget* ClientCommandWindows::mainWindow() const {
    return qobject_cast<QWidget*>(host().registeredWindow(QStringLiteral("main")));
}

QAbstractButton* ClientCommandWindows::mainButton(const QString& name, int index) const {
    QWidget* main = mainWindow();
    if (!main) return nullptr;
    for (QAbstractButton* button : main->findChildren<QAbstractButton*>(name))
        if (index < 0 || button->property("index").toInt() == index) return button;
    return nullptr;
}

// "all", "none" (in those two spellings only), a letter a to h, or the typed answer of a question
// of style code 3.
void ClientCommandWindows::choose(const QString& answer) {
    if (!mainWindow()) return;
    const bool all = answer == QLatin1String("all") || answer == QLatin1String("ALL");
    const bool none = answer == QLatin1String("none") || answer == QLatin1String("NONE");
    const QString letter = answer.toLower();
    const bool isLetter = letter.size() == 1 && letter[0] >= u'a' && letter[0] <= u'h';
    if (all || none || isLetter) {
        for (int box = 1; box <= kAnswerBoxes; ++box) {
            QAbstractButton* check = mainButton(QStringLiteral("chkAnswer"), box);
            const bool wanted = isLetter ? box == letter[0].unicode() - u'a' + 1 : true;
            if (check && wanted && !check->isHidden() && check->isChecked() == none) check->click();
        }
        return;
    }
    if (data_.currentRecord().answerKind().trimmed() != QLatin1String("3")) return;
    if (auto* typed = mainWindow()->findChild<QLineEdit*>(QStringLiteral("txtAnswer")))
        typed->setText(answer);
}

void ClientCommandWindows::click(const QString& target) {
    QWidget* main = mainWindow();
    if (!main) return;
    for (const ClickTarget& t : kNavigationTargets)
        if (target == QLatin1String(t.target)) {
            if (target == QLatin1String("next")) script::scriptState().scriptNavigated = true;
            QMetaObject::invokeMethod(main, t.control);
            return;
        }
    for (const ClickTarget& t : kClickTargets)
        if (target == QLatin1String(t.target)) {
            if (QAbstractButton* button = mainButton(QLatin1String(t.control))) button->click();
            return;
        }
    for (const char* correct : kCorrectOptionTargets)
        if (target == QLatin1String(correct)) return clickCorrectOption();
    if (target.size() == 7 && target.startsWith(QLatin1String("option")) && target[6] >= u'a' &&
        target[6] <= u'i')
        if (QAbstractButton* option = mainButton(QStringLiteral("opt"), target[6].unicode() - u'a'))
            option->click();
}

// The first option whose caption is the question's first choice.
void ClientCommandWindows::clickCorrectOption() {
    const QString first =
        data::clsQuestion(data_).GetChoiceText(data_.currentNumber(), QStringLiteral("A")).trimmed();
    for (int i = 0; i < 9; ++i)
        if (QAbstractButton* option = mainButton(QStringLiteral("opt"), i);
            option && option->text().trimmed() == first) {
            option->click();
            return;
        }
}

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

ClientStatementHost::ClientStatementHost(ClientCommandWindows& windows) : windows_(windows) {
    previous_ = script::statements::setStatementHost(this);
}

ClientStatementHost::~ClientStatementHost() {
    script::statements::setStatementHost(previous_);
}

bool ClientStatementHost::choose(const QString& choice) {
    if (!windows_.mainWindowLoaded()) return false;
    windows_.choose(choice);
    return true;
}

// A statement's picture size: pixels, or a percentage given as a negative number.
static int pictureSize(const std::optional<script::statements::PictureSize>& size) {
    if (!size) return 0;
    const int value = int(size->value);
    return size->percent ? -value : value;
}

bool ClientStatementHost::showPicture(const QString& path,
                                      std::optional<script::statements::PictureSize> width,
                                      std::optional<script::statements::PictureSize> height) {
    return windows_.showImage(path, pictureSize(width), pictureSize(height));
}

} // namespace velmora
