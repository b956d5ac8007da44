#pragma once
// The drag-and-drop window: up to eight pictures to drag to their places on a background. A
// released object snaps to the grid; Submit compares every object with its target, Reset puts
// them back. The window has no title bar: pressing on its background or on the instructions
// drags it. Keyboard: Tab reaches each object and the background; the arrow keys move the
// focused object by one grid step (Shift: ten), Enter drops it where it is (as a release of the
// mouse there) and Esc takes it back to where the move began.

#include "dialogs/picture_board.h"

#include <QDialog>
#include <QImage>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

namespace velmora::dialogs {

class frmDragAndDrop final : public QDialog {
    Q_OBJECT
public:
    // pictures: one per object of the request (a null image shows a placeholder);
    // questionText: the current question's text; previousAnswer: the main window's answer text.
    frmDragAndDrop(const DragAndDropRequest& request, const QImage& background,
                   const std::vector<QImage>& pictures, const QString& questionText,
                   const QString& previousAnswer, QWidget* parent = nullptr);
    ~frmDragAndDrop() override;

    // Empty until Submit; then "Correct Positions" or "[Incorrect Positions for Objects ...]".
    QString result() const { return result_; }
    const DragAndDropBoard& board() const { return board_; }
    QLabel* background() const { return background_; }
    QLabel* object(int index) const { return objects_[std::size_t(index)]; }
    QLabel* instructions() const { return instructions_; }
    QPushButton* submitButton() const { return submit_; }
    QPushButton* resetButton() const { return reset_; }
    // There is no cancel: Esc and the window's close do nothing.
    void reject() override;

    static constexpr int kBackgroundTop = 1020; // twips, under the instructions and buttons

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void addObject(int index, const QImage& picture);
    void layOut();
    void placeObject(int index, QPoint twips);
    void showFocusFrame(int index);
    void release(int index, QPoint twips);
    bool objectEvent(int index, QEvent* event);
    bool objectKey(int index, const QKeyEvent& event);
    void pressSubmit();
    void pressReset();

    DragAndDropBoard board_;
    QLabel* instructions_;
    QPushButton* submit_;
    QPushButton* reset_;
    QLabel* background_;
    std::vector<QLabel*> objects_;
    QLabel* previousAnswer_;
    QFrame* focusFrame_; // drawn around the object that has the keyboard focus
    QString result_;
    QPoint grab_;       // pixels inside the object where the mouse took it
    QPoint dragOffset_; // window drag
    int keyMoving_ = -1;
    QPoint keyPosition_, keyOrigin_; // twips
};

} // namespace velmora::dialogs
