/*
 * Builds the login dialog from twip-based positions, registers it with the script events under
 * "Login" and fires Load once every widget exists. The Login button, also the default for Enter,
 * checks the entries against a fresh Roster of the given folder on each try. Success accepts the
 * dialog; a refusal shows the reason and keeps the dialog open with the password selected. The
 * frameless window has no title bar, so the "x" label rejects it just as Cancel does.
 */
#include "network/ui/frm_login.h"

#include "network/roster.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "script/events.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace velmora::network {
namespace {

// A label that runs its action when clicked ("x", the close label).
class ClickLabel final : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> clicked;

protected:
    // Acts only when the left button is released; a label with no action set ignores clicks.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && clicked) clicked();
    }
};

// twips holds the position and size in twips, converted to pixels here so every control follows
// the same scale.
QLabel* addLabel(QWidget* parent, const QString& text, const char* name, QRect twips,
                 bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

frmLogin::frmLogin(const QString& testDataFolder, const QString& testTitle, QWidget* parent)
    : QDialog(parent), folder_(testDataFolder) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Network Test Login"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(twipsToPixels(5400), twipsToPixels(3600));
    addLabel(this, QStringLiteral("Network Test Login"), "lblHeading", {240, 120, 4500, 360}, true);
    addLabel(this, testTitle, "lblTitle", {240, 480, 4900, 300});
    addLabel(this, QStringLiteral("Please Enter your Name and Password"), "lblPrompt",
             {240, 840, 4900, 300});
    addLabel(this, QStringLiteral("Name"), "lblName", {240, 1260, 1100, 300});
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("Text1"));
    name_->setGeometry(twipsRect(1400, 1230, 3700, 330));
    addLabel(this, QStringLiteral("Password"), "lblPassword", {240, 1700, 1100, 300});
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("Text2"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setGeometry(twipsRect(1400, 1670, 3700, 330));
    addLabel(this, QStringLiteral("Name and Password Fields are Case-sensitive"), "lblNote",
             {240, 2160, 4900, 300});
    auto* login = new QPushButton(QStringLiteral("&Login"), this);
    login->setObjectName(QStringLiteral("cmdOK"));
    login->setDefault(true);
    login->setGeometry(twipsRect(2300, 2760, 1300, 420));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setGeometry(twipsRect(3800, 2760, 1300, 420));
    auto* close = new ClickLabel(QStringLiteral("x"), this);
    close->setObjectName(QStringLiteral("lblClose"));
    close->setGeometry(twipsRect(5100, 60, 240, 300));
    close->clicked = [this] { reject(); };
    connect(login, &QPushButton::clicked, this, &frmLogin::tryLogin);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Registration and every control come first, so a Load handler finds the window and its
    // controls in place.
    script::events().registerWindow(QStringLiteral("Login"), this);
    script::events().fireWindowEvent(QStringLiteral("Login"), script::WindowEventKind::Load);
    name_->setFocus();
}

frmLogin::~frmLogin() {
    // Pairs with the registration in the constructor, by the same name and window.
    script::events().unregisterWindow(QStringLiteral("Login"), this);
}

QString frmLogin::name() const {
    return name_->text();
}
QString frmLogin::password() const {
    return password_->text();
}

void frmLogin::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The base resize runs first, so a Resize handler sees the new size.
    script::events().fireWindowEvent(QStringLiteral("Login"), script::WindowEventKind::Resize);
}

void frmLogin::tryLogin() {
    // A new Roster on each attempt reads the file again, so a change the administrator makes
    // between tries counts.
    const LoginAttempt attempt = Roster(folder_).login(name(), password());
    if (attempt.result == LoginResult::LoggedIn) {
        accept();
        return;
    }
    ShowMessage(loginMessage(attempt.result), QStringLiteral("Access Denied"));
    // The name stays as typed; selecting the password lets the student type it over at once.
    password_->selectAll();
    password_->setFocus();
}

} // namespace velmora::network
