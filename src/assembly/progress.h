#pragma once
// The progress box of the host window as test preparation sees it: the status label
// (lblMessage), the step bar (ProgressBar1), the percentage bar (ProgressBar2), the box itself
// (picMsgBox) with its status panel (Picture1), and the mouse pointer.

#include <QString>

namespace velmora::assembly {

class PreparationProgress {
public:
    virtual ~PreparationProgress() = default;

    virtual void setStatus(const QString& text) = 0;
    // The whole state of the step bar after a change.
    virtual void setStepBar(int minimum, int value, int maximum) = 0;
    // The percentage bar, 0 to 100.
    virtual void setPercentBar(int value) = 0;
    virtual void showBox(bool visible) = 0;
    // The status panel inside the box (hidden while the question count window is open).
    virtual void showStatusPanel(bool visible) = 0;
    // Hourglass pointer on, or the default pointer back.
    virtual void setBusyPointer(bool busy) = 0;
    // When the background is not shown: the host window takes the size of the progress box and
    // is centred on the screen (generation start) ...
    virtual void fitHostToBoxIfNoBackground() = 0;
    // ... and shrinks to size 0 when preparation has finished.
    virtual void shrinkHostIfNoBackground() = 0;
};

// The step bar keeps its minimum and maximum between changes; this remembers them so that every
// change reports the whole state. A new bar starts like the control: 0 to 100, value 0.
class StepBar {
public:
    explicit StepBar(PreparationProgress& progress) : progress_(progress) {}

    void setRange(int minimum, int maximum) {
        minimum_ = minimum;
        maximum_ = maximum;
    }
    void setMaximum(int maximum) { maximum_ = maximum; }
    void show(int value) {
        value_ = value;
        progress_.setStepBar(minimum_, value_, maximum_);
    }

private:
    PreparationProgress& progress_;
    int minimum_ = 0;
    int value_ = 0;
    int maximum_ = 100;
};

} // namespace velmora::assembly
