#pragma once
// The hotspot window: the student clicks the right area of a picture. The first click places
// a marker and enables Submit; a second click undoes it. The caption always reads "Hotspot : "
// followed by the status line. Keyboard: Tab reaches the picture, where the arrow keys move a
// cursor by one pixel (Shift: ten), Enter clicks at the cursor and Esc brings the cursor back
// to where the last move began.

#include "dialogs/picture_board.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

class QFrame;
class QLabel;
class QPushButton;

namespace velmora::dialogs {

class frmHotSpot final : public QDialog {
    Q_OBJECT
public:
    // previousAnswer: the main window's answer text when the window opens (kept hidden).
    frmHotSpot(const HotSpotRequest& request, const QImage& picture, const QString& previousAnswer,
               QWidget* parent = nullptr);
    ~frmHotSpot() override;

    // The result text ("On the Mark", "Off the Mark", empty before a click).
    QString result() const { return selection_.result(); }
    QLabel* picture() const { return picture_; }
    QPushButton* submitButton() const { return submit_; }
    // The cursor the arrow keys move, in twips on the picture.
    QPoint keyboardCursor() const { return cursor_; }
    // There is no cancel: Esc and the window's close do nothing.
    void reject() override;

    static constexpr int kPictureTop = 480; // twips

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void clickAt(QPoint twips);
    void showSelection();
    void pressSubmit();
    // True when the key belongs to the picture's keyboard way.
    bool handleKey(const QKeyEvent& event);
    void placeCursor(QPoint twips);
    void recolourMarker();

    HotSpotSelection selection_;
    QLabel* status_;
    QPushButton* submit_;
    QLabel* picture_;
    QLabel* correctArea_;
    QLabel* marker_;
    QLabel* previousAnswer_;
    QFrame* cursorFrame_;
    QTimer markerTimer_;
    QPoint cursor_;
    QPoint cursorAnchor_;
};

} // namespace velmora::dialogs
