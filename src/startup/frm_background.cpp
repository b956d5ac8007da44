/*
 * Builds the host window's progress box by hand: a framed box holding a splash label and a status
 * panel with a label and two bars, all placed in twips. The constructor starts from the
 * picture-less layout with the box hidden; loadSplash sizes the box to the splash picture, and
 * finishProgressBox applies the final panel placement, centres the box and shows it. The current
 * placement lives in mLayout, and applyLayout turns it into pixel geometry after each change.
 * Status text is pushed through with pending events processed, so it paints during long
 * preparation steps.
 */
#include "frm_background.h"

#include "platform/paths.h"
#include "platform/twips.h"
#include "script/events.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace velmora {
namespace {

// Each bar spans the panel less 60 twips on each side and is 120 twips tall; the status label
// fills 30 to 240, so tops of 255 and 390 stack the two bars below it inside the 555-twip panel.
QProgressBar* makeBar(const QString& name, int top, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setTextVisible(false);
    bar->setGeometry(twipsRect(60, top, kStatusPanelSize.width() - 120, 120));
    bar->setAccessibleName(name);
    return bar;
}

} // namespace

frmBackground::frmBackground(QWidget* parent)
    : QWidget(parent), mBox(new QFrame(this)), mSplash(new QLabel(mBox)), mPanel(new QFrame(mBox)),
      mStatus(new QLabel(QStringLiteral("Status"), mPanel)),
      mStepBar(makeBar(QStringLiteral("ProgressBar1"), 255, mPanel)),
      mPercentBar(makeBar(QStringLiteral("ProgressBar2"), 390, mPanel)) {
    setObjectName(QStringLiteral("frmBackground"));
    mBox->setObjectName(QStringLiteral("picMsgBox"));
    mBox->setFrameShape(QFrame::Box);
    mSplash->setObjectName(QStringLiteral("Image1"));
    mPanel->setObjectName(QStringLiteral("Picture1"));
    mPanel->setFrameShape(QFrame::Panel);
    mPanel->setAutoFillBackground(true);
    mStatus->setObjectName(QStringLiteral("lblMessage"));
    mStatus->setGeometry(twipsRect(60, 30, kStatusPanelSize.width() - 120, 210));
    mBox->hide();
    // An empty size gives the minimum box, so the box has a valid layout before any splash is
    // loaded.
    mLayout = layoutForPicture(QSize());
    applyLayout();
}

void frmBackground::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Switched on before every firing, so each resize starts from default handling whatever an
    // earlier handler left.
    script::scriptState().handlerDefault = true;
    script::events().fireWindowEvent(QStringLiteral("bg"), script::WindowEventKind::Resize);
}

void frmBackground::showProgressBox(bool visible) {
    mBox->setVisible(visible);
}

void frmBackground::showStatusPanel(bool visible) {
    mPanel->setVisible(visible);
}

void frmBackground::setStatus(const QString& text) {
    mStatus->setText(text);
    // Paint and other non-input events run now so the new text shows while preparation blocks the
    // loop; user input stays queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmBackground::setStepBar(int minimum, int value, int maximum) {
    // A maximum below the minimum is raised to it, e.g. (5, 3, 2) gives the range 5 to 5.
    mStepBar->setRange(minimum, std::max(minimum, maximum));
    mStepBar->setValue(value);
}

void frmBackground::setPercentBar(int minimum, int value, int maximum) {
    mPercentBar->setRange(minimum, std::max(minimum, maximum));
    mPercentBar->setValue(value);
}

void frmBackground::setBusyPointer(bool busy) {
    // Each busy call pushes one more wait cursor, but clearing pops every override cursor,
    // including any pushed elsewhere.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
}

void frmBackground::loadSplash(const QString& testDataFolder) {
    QPixmap picture;
    // All three names are tried in order and each readable picture replaces the one before, so
    // with splash.gif and splash.bmp both present the bmp is shown.
    for (const char* name : {"splash.gif", "splash.jpg", "splash.bmp"}) {
        const QString path = resolvePackagePath(testDataFolder, QLatin1String(name));
        if (!QFileInfo::exists(path)) continue; // no image plugins are loaded for a missing file
        QImageReader reader(path);
        const QImage image = reader.read();
        // A file that exists but cannot be read leaves the earlier picture in place.
        if (!image.isNull()) picture = QPixmap::fromImage(image);
    }
    mSplash->setPixmap(picture);
    mSplash->resize(picture.size());
    // The pixel size is scaled to twips for the layout; no picture gives an empty size and so the
    // minimum box.
    const QSize twips = picture.isNull() ? QSize() : picture.size() * kTwipsPerPixel;
    mLayout = layoutForPicture(twips);
    applyLayout();
}

void frmBackground::finishProgressBox(bool showBackground) {
    // finishLayout changes only a box still at its minimum size; when it asks for it, the host
    // window is shrunk to the panel's size before the box is centred.
    mLayout = finishLayout(mLayout, showBackground);
    if (mLayout.shrinkHost)
        resize(twipsToPixels(mLayout.hostWindow.width()),
               twipsToPixels(mLayout.hostWindow.height()));
    applyLayout();
    const QSize box = mBox->size();
    // Centres the box in the current window size with integer division.
    mBox->move((width() - box.width()) / 2, (height() - box.height()) / 2);
    if (showBackground) mSplash->move(0, 0);
    mBox->show();
}

void frmBackground::hideOffScreen() {
    // Falls back to a 1024 by 768 area when there is no primary screen.
    const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry()
                                                       : QRect(0, 0, 1024, 768);
    setWindowState(Qt::WindowNoState);
    resize(0, 0);
    // With no size and placed at twice the screen's width and height, the window lies past the
    // right and bottom edges.
    move(screen.width() * 2, screen.height() * 2);
}

void frmBackground::fitToProgressBox() {
    // The window takes the box's size and the box moves to its origin, so the box fills the window
    // before it is centred.
    resize(mBox->size());
    mBox->move(0, 0);
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void frmBackground::applyLayout() {
    mBox->resize(twipsToPixels(mLayout.box.width()), twipsToPixels(mLayout.box.height()));
    // The panel keeps the fixed panel size; only its position comes from the layout.
    mPanel->setGeometry(twipsRect(mLayout.panel.x(), mLayout.panel.y(), kStatusPanelSize.width(),
                                  kStatusPanelSize.height()));
}

} // namespace velmora
