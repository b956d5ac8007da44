/*
 * Shows an exhibit picture at its own size under a Close button, in a modal window that can be
 * dragged by its picture or background. Close and Esc both go through pressClose, where a script
 * handler can veto closing. Construction registers the window with the script events and fires
 * Load, and the destructor unregisters it.
 */
#include "dialogs/frm_full_exhibit.h"

#include "dialogs/window_text.h"
#include "platform/twips.h"
#include "script/event_names.h"
#include "script/events.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

namespace velmora::dialogs {

frmFullExhibit::frmFullExhibit(const QImage& picture, const QString& closeCaption, QWidget* parent)
    : QDialog(parent) {
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QString());
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("cmdClose"));
    close_->setDefault(true);
    placeTwips(close_, 60, 60, 1095, 345);
    connect(close_, &QPushButton::clicked, this, &frmFullExhibit::pressClose);
    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setPixmap(QPixmap::fromImage(picture));
    image_->setAccessibleName(QStringLiteral("Exhibit"));
    image_->installEventFilter(this);
    // The picture sits kPictureTop twips down, so the window height is that offset plus the
    // picture's height.
    const int top = twipsToPixels(kPictureTop);
    image_->setGeometry(0, top, picture.width(), picture.height());
    // The inner area equals the picture; never narrower than the Close button needs.
    const int minimumWidth = close_->geometry().right() + twipsToPixels(60);
    setFixedSize(std::max(picture.width(), minimumWidth), top + picture.height());
    script::events().registerWindow(QStringLiteral("Exhibit"), this);
    // A non-empty caption replaces "Close" after registration and before Load fires.
    if (!closeCaption.isEmpty()) close_->setText(closeCaption);
    script::events().fireWindowEvent(QStringLiteral("exhibit"), script::WindowEventKind::Load);
}

frmFullExhibit::~frmFullExhibit() {
    script::events().unregisterWindow(QStringLiteral("Exhibit"), this);
}

void frmFullExhibit::run(const QImage& picture, const QString& closeCaption, QWidget* parent) {
    frmFullExhibit window(picture, closeCaption, parent);
    window.exec();
}

void frmFullExhibit::pressClose() {
    // A vetoed Close event keeps the window open.
    if (script::events().fireControlEvent(QString(script::event::FullExhibitCmdCloseClick)))
        accept();
}

void frmFullExhibit::reject() {
    // Esc runs the same vetoable Close path as the button.
    pressClose();
}

void frmFullExhibit::mousePressEvent(QMouseEvent* event) {
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void frmFullExhibit::mouseMoveEvent(QMouseEvent* event) {
    // Moves only while the left button is held, keeping the offset taken at the press.
    if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - dragOffset_);
}

bool frmFullExhibit::eventFilter(QObject* watched, QEvent* event) {
    // Picture presses are forwarded so the picture drags the window, and the base filter still
    // passes them on.
    if (watched == image_) {
        if (event->type() == QEvent::MouseButtonPress)
            mousePressEvent(static_cast<QMouseEvent*>(event));
        else if (event->type() == QEvent::MouseMove)
            mouseMoveEvent(static_cast<QMouseEvent*>(event));
    }
    return QDialog::eventFilter(watched, event);
}

void frmFullExhibit::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    script::events().fireWindowEvent(QStringLiteral("fullexhibit"),
                                     script::WindowEventKind::Resize);
}

} // namespace velmora::dialogs
