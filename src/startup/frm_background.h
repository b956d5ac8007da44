#pragma once
// The host window: full screen behind the test windows (or hidden off screen), with the
// progress box that test preparation reports into.

#include "progress_box_layout.h"

#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;

namespace velmora {

class frmBackground final : public QWidget {
    Q_OBJECT
public:
    explicit frmBackground(QWidget* parent = nullptr);

    bool gReadyForTest = false;

    // Progress box.
    void showProgressBox(bool visible);
    void showStatusPanel(bool visible);
    void setStatus(const QString& text);
    void setStepBar(int minimum, int value, int maximum);
    void setPercentBar(int minimum, int value, int maximum);
    void setBusyPointer(bool busy);

    // Loads the first of splash.gif, splash.jpg, splash.bmp that exists in folder (a later
    // success replaces an earlier picture) and sizes the progress box to it.
    void loadSplash(const QString& testDataFolder);
    // Applies the final placement of the panel, then centres the box and shows it.
    void finishProgressBox(bool showBackground);
    // Moves the window off screen with no size (background hidden).
    void hideOffScreen();
    // The window takes the size of the progress box and is centred on the screen.
    void fitToProgressBox();

    const ProgressBoxLayout& progressLayout() const { return mLayout; }

protected:
    // The script's "bg_resize" with the default handling switched on first.
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLayout();

    ProgressBoxLayout mLayout;
    QFrame* mBox;              // picMsgBox
    QLabel* mSplash;           // Image1
    QFrame* mPanel;            // Picture1
    QLabel* mStatus;           // lblMessage
    QProgressBar* mStepBar;    // ProgressBar1
    QProgressBar* mPercentBar; // ProgressBar2
};

} // namespace velmora
