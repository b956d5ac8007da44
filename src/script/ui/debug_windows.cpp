/*
 * Builds the trace and watch dialogs of the script host. Each registers with events() under its
 * object name when built, unregisters when destroyed, and deletes itself on close. The trace
 * window appends text to its output, runs each typed statement through the host's engine, appends
 * the error box text on failure and keeps the last ten commands for Up and Down; its Options menu
 * comes from a table of entries, some of which list script variables. The watch window evaluates
 * its expression on a 200 ms timer and shows the result.
 */
#include "script/ui/debug_windows.h"

#include "data/text_helpers.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "script/script_values.h"
#include "script/stores/script_stores.h"
#include "script/vmscript/expansion_state.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>

namespace velmora::script {

namespace {

// Every line added to the output ends with CR LF, the listings' lines included.
const QLatin1String kCrLf("\r\n");

QFont debugFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(8.25);
    return font;
}

// Asked on closing the trace window: Yes ends the whole process, No closes only the window.
const char kCloseQuestion[] =
    "Would you like to terminate the entire application, or just close the Trace window?\r\n\r\n"
    "To close the entire application, click YES\r\n\r\n"
    "To close just the trace window, click NO\r\n\r\n";

// The declared names of one kind, each with " : " and its slot's value, CR LF after each.
template <class Value>
QString nameListing(const std::vector<QString>& names, Value (*value)(int slot)) {
    QString text;
    // Stops at the first empty name; name i is read from slot i + kFirstNamedSlot, so names "a"
    // and "b" list the first two slots from there.
    for (std::size_t i = 0; i < names.size() && !names[i].isEmpty(); ++i)
        text += names[i] + QStringLiteral(" : ") + value(int(i) + vms::kFirstNamedSlot) + kCrLf;
    return text;
}

QString textSlotValue(int slot) {
    return vms::expansionState().textSlot(slot);
}

QString numericSlotValue(int slot) {
    return data::formatNumber(vms::expansionState().numericSlot(slot), 15, true);
}

QString stringVariables() {
    return nameListing(vms::expansionState().textVarNames, textSlotValue);
}

QString numericVariables() {
    return nameListing(vms::expansionState().numericVarNames, numericSlotValue);
}

QString sessionVariables() {
    const stores::NamedValueStore& session = stores::scriptStores().session;
    QString text;
    // Each session entry is listed as "$_Session(name) : value", in the store's index order.
    for (int i = 0; i < session.count(); ++i) {
        const QString name = session.nameAt(i);
        text += QStringLiteral("$_Session(") + name + QStringLiteral(") : ") + session.value(name) +
                kCrLf;
    }
    return text;
}

// The entries of the Options menu; the three listings and their separator are hidden.
// A script shows a hidden entry by its name ("frmTrace.mnuListStrings.Visible = True").
struct MenuEntry {
    const char* caption; // nullptr: a separator
    const char* name;
    bool hidden;
    QString (*listing)(); // the text a listing entry appends
};
// The constructor wires Clear, Watch and Close by their positions 5, 6 and 8 in this table,
// separators counted, so an inserted entry shifts them.
constexpr MenuEntry kOptionsMenu[] = {
    {"List &String Variables", "mnuListStrings", true, stringVariables},
    {"List &Numeric Variables", "mnuListNumbers", true, numericVariables},
    {"List $_Session &Variables", "mnuListSession", true, sessionVariables},
    {nullptr, "mnuListSeparator", true, nullptr},
    {"Echo Command in Output Window", "mnuEcho", false, nullptr},
    {"Clear Output Window", "mnuClear", false, nullptr},
    {"Open a Watch Window", "mnuWatch", false, nullptr},
    {nullptr, "mnuSeparator", false, nullptr},
    {"&Close Application", "mnuClose", false, nullptr},
};

void toolWindow(QDialog& window) {
    window.setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Closing deletes the dialog, so its destructor unregisters it from events().
    window.setAttribute(Qt::WA_DeleteOnClose);
}

} // namespace

// ---------------------------------------------------------------- trace window

frmTrace::frmTrace(ScriptHost& host, QWidget* parent)
    : QDialog(parent), host_(host), txtOutput_(new QPlainTextEdit(this)),
      txtCommand_(new QLineEdit(this)),
      cmdExecute_(new QPushButton(QStringLiteral("Execute"), this)) {
    setObjectName(QStringLiteral("frmTrace"));
    setWindowTitle(QStringLiteral("QuillScript Debug Window"));
    toolWindow(*this);
    txtOutput_->setObjectName(QStringLiteral("txtOutput"));
    txtOutput_->setFont(debugFont());
    txtOutput_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtCommand_->setObjectName(QStringLiteral("txtCommand"));
    txtCommand_->setFont(debugFont());
    // The filter catches Up and Down in the command box to step through the history.
    txtCommand_->installEventFilter(this);
    cmdExecute_->setObjectName(QStringLiteral("cmdExecute"));
    // As the dialog's default button, Execute is clicked by Enter in the command box.
    cmdExecute_->setDefault(true);
    connect(cmdExecute_, &QPushButton::clicked, this, &frmTrace::execute);

    menuBar_ = new QMenuBar(this);
    QMenu* options = menuBar_->addMenu(QStringLiteral("&Options"));
    for (const MenuEntry& entry : kOptionsMenu) {
        // addSeparator also returns an action, so separators get their name and visibility too and
        // a script can show mnuListSeparator by name.
        QAction* action = entry.caption ? options->addAction(QString::fromLatin1(entry.caption))
                                        : options->addSeparator();
        action->setObjectName(QLatin1String(entry.name));
        action->setVisible(!entry.hidden);
        // The listing actions are kept in table order; each appends its text and scrolls the
        // output to the end.
        if (entry.listing) {
            listings_.push_back(action);
            connect(action, &QAction::triggered, this, [this, listing = entry.listing] {
                append(listing());
                txtOutput_->moveCursor(QTextCursor::End);
            });
        }
        if (entry.caption &&
            QLatin1String(entry.caption) == QLatin1String("Echo Command in Output Window")) {
            mnuEcho_ = action;
            // Echo starts checked, so executed commands are echoed until the entry is unchecked.
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
    const QList<QAction*> actions = options->actions();
    connect(actions[5], &QAction::triggered, txtOutput_, &QPlainTextEdit::clear);
    // The watch window has no parent and deletes itself when closed.
    connect(actions[6], &QAction::triggered, this, [this] { (new frmWatch(host_))->show(); });
    // std::exit ends the process at once, without returning to the event loop.
    connect(actions[8], &QAction::triggered, this, [] { std::exit(0); });
    resize(520, 360);
    events().registerWindow(objectName(), this);
}

frmTrace::~frmTrace() {
    events().unregisterWindow(objectName(), this);
}

QString frmTrace::output() const {
    return txtOutput_->toPlainText();
}

void frmTrace::append(const QString& text) {
    // Inserts through a copy of the view's cursor moved to the end, then gives it back to the view
    // so the caret follows the new text; no line break is added here.
    QTextCursor cursor = txtOutput_->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    txtOutput_->setTextCursor(cursor);
}

void frmTrace::trace(const QString& text) {
    show();
    raise();
    // An empty text only shows, raises and focuses the window.
    if (!text.isEmpty()) append(text + kCrLf);
    txtCommand_->setFocus();
}

void frmTrace::execute() {
    const QString command = txtCommand_->text();
    // Newest first, capped at ten: the eleventh command drops the oldest. Empty commands are
    // stored too.
    history_.prepend(command);
    if (history_.size() > kHistorySize) history_.removeLast();
    // Reset to -1 so that the next Up lands on entry 0, the command just run.
    historyPosition_ = -1;
    if (mnuEcho_->isChecked()) append(QStringLiteral("> ") + command + kCrLf);
    // On failure the error box text is appended and the error cleared, so the next statement
    // starts without it.
    if (!host_.engine().executeStatement(toEngineText(command))) {
        append(scriptErrorBoxText(host_.errorInfo()) + kCrLf);
        host_.engine().clearError();
    }
    txtCommand_->clear();
    txtCommand_->setFocus();
    // Appends nothing, leaving the view's cursor at the end of the output.
    append(QString());
}

// Up goes one entry older (at most the tenth), Down one newer (at least the newest).
void frmTrace::stepHistory(int step) {
    // From -1, Up gives 0; Up at 9 stays at 9 and Down at 0 stays at 0.
    historyPosition_ = std::clamp(historyPosition_ + step, 0, kHistorySize - 1);
    // Positions past the stored commands and empty entries leave the command box as it is.
    if (historyPosition_ < history_.size() && !history_[historyPosition_].isEmpty()) {
        txtCommand_->setText(history_[historyPosition_]);
        txtCommand_->end(false);
    }
}

bool frmTrace::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows Up and Down so the line edit does not act on them.
    if (watched == txtCommand_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepHistory(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmTrace::closeEvent(QCloseEvent* event) {
    if (AskYesNo(QString::fromLatin1(kCloseQuestion), QStringLiteral("Terminate Application")))
        std::exit(0);
    // No: the close goes ahead, and WA_DeleteOnClose then deletes the window.
    event->accept();
}

// The layout in twips: the output above, the command box and the Execute button under it.
void frmTrace::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The menu bar is placed by hand across the top; the rest starts below it.
    menuBar_->setGeometry(0, 0, this->width(), menuBar_->sizeHint().height());
    const int top = menuBar_->height();
    const int width = pixelsToTwips(this->width());
    const int height = pixelsToTwips(this->height() - top);
    const int commandHeight = pixelsToTwips(txtCommand_->height());
    const int buttonWidth = pixelsToTwips(cmdExecute_->width());
    // Margins of 120 twips above the output, between output and command box, and below the command
    // box: with 4000 twips of height and a 300-twip command box, the output is 3340 twips high.
    const int outputHeight = height - commandHeight - 360;
    txtOutput_->setGeometry(twipsRect(120, 120 + pixelsToTwips(top), width - 240, outputHeight));
    const int commandTop = outputHeight + 240 + pixelsToTwips(top);
    // The box leaves 120 twips at the left, between it and the button, and right of the button;
    // the button sits at 120 + commandWidth + 120.
    const int commandWidth = width - 360 - buttonWidth;
    txtCommand_->setGeometry(twipsRect(120, commandTop, commandWidth, commandHeight));
    cmdExecute_->move(twipsToPixels(commandWidth + 240), twipsToPixels(commandTop));
}

// ---------------------------------------------------------------- watch window

frmWatch::frmWatch(ScriptHost& host, QWidget* parent)
    : QDialog(parent), host_(host), txtExpression_(new QLineEdit(this)),
      lblValue_(new QLabel(this)), cmdWatch_(new QPushButton(QStringLiteral("Watch"), this)),
      timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("frmWatch"));
    setWindowTitle(QStringLiteral("Watch"));
    toolWindow(*this);
    auto* names = new QLabel(QStringLiteral("Variable Name(s)"), this);
    auto* values = new QLabel(QStringLiteral("Value(s)"), this);
    for (QLabel* heading : {names, values})
        heading->setAlignment(Qt::AlignCenter);
    // Headings above the expression box and the value label, 2700 twips wide each.
    names->setGeometry(twipsRect(120, 60, 2700, 240));
    values->setGeometry(twipsRect(2880, 60, 2700, 240));
    txtExpression_->setObjectName(QStringLiteral("txtExpression"));
    txtExpression_->setAlignment(Qt::AlignCenter);
    txtExpression_->setGeometry(twipsRect(120, 330, 2700, 315));
    lblValue_->setObjectName(QStringLiteral("lblValue"));
    lblValue_->setAlignment(Qt::AlignCenter);
    lblValue_->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Only placed here; its size follows the window in resizeEvent.
    lblValue_->move(twipsToPixels(2880), twipsToPixels(330));
    cmdWatch_->setObjectName(QStringLiteral("cmdWatch"));
    // The timer runs only between a Watch and a Stop click.
    timer_->setInterval(200);
    connect(cmdWatch_, &QPushButton::clicked, this, &frmWatch::toggleWatch);
    connect(timer_, &QTimer::timeout, this, &frmWatch::refresh);
    resize(twipsToPixels(6600), twipsToPixels(1200));
    events().registerWindow(objectName(), this);
}

frmWatch::~frmWatch() {
    events().unregisterWindow(objectName(), this);
}

void frmWatch::setExpression(const QString& expression) {
    txtExpression_->setText(expression);
}

QString frmWatch::value() const {
    return lblValue_->text();
}

QString frmWatch::expression() const {
    return txtExpression_->text();
}

bool frmWatch::watching() const {
    return timer_->isActive();
}

void frmWatch::toggleWatch() {
    // The button's caption holds the state: "Watch" means stopped.
    const bool start = cmdWatch_->text() == QLatin1String("Watch");
    cmdWatch_->setText(start ? QStringLiteral("Stop") : QStringLiteral("Watch"));
    start ? timer_->start() : timer_->stop();
}

// A failed evaluation shows the script error box once: the expression box is emptied before the
// box opens, and an empty expression shows an empty value without being evaluated.
void frmWatch::refresh() {
    const QString expression = txtExpression_->text().trimmed();
    if (expression.isEmpty()) {
        lblValue_->clear();
        return;
    }
    vbs::Value result;
    if (host_.engine().evaluate(toEngineText(expression), result)) {
        const auto text = vbs::toString(result.deref());
        // A value that has no text form shows as empty.
        lblValue_->setText(text ? fromEngineText(text.value()) : QString());
        return;
    }
    // Emptied before the error box opens, so any tick that comes while it is open finds no
    // expression and evaluates nothing.
    txtExpression_->clear();
    // The error is copied and cleared before the box is shown.
    const ScriptErrorInfo error = host_.errorInfo();
    host_.engine().clearError();
    ShowMessage(scriptErrorBoxText(error), QString::fromLatin1(kScriptErrorTitle));
}

// The value label fills the window beside the expression; the button follows it.
void frmWatch::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Width and height less 3045 and 450 twips, never below 0: a 6600-twip window gives a
    // 3555-twip label.
    const int labelWidth = std::max(0, pixelsToTwips(width()) - 3045);
    const int labelHeight = std::max(0, pixelsToTwips(height()) - 450);
    lblValue_->resize(twipsToPixels(labelWidth), twipsToPixels(labelHeight));
    // The button sits 90 twips right of the label's right edge, level with its top.
    cmdWatch_->move(lblValue_->x() + twipsToPixels(labelWidth + 90), lblValue_->y());
}

} // namespace velmora::script
