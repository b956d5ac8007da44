/*
 * Forwards each preparation report to the host window, fixing the percent bar to the range 0 to
 * 100 and doing the two window-size steps only while the shared background flag is false.
 */
#include "host_progress.h"

#include "frm_background.h"

namespace velmora {

void HostProgress::setStatus(const QString& text) {
    mHost.setStatus(text);
}

void HostProgress::setStepBar(int minimum, int value, int maximum) {
    mHost.setStepBar(minimum, value, maximum);
}

void HostProgress::setPercentBar(int value) {
    mHost.setPercentBar(0, value, 100);
}

void HostProgress::showBox(bool visible) {
    mHost.showProgressBox(visible);
}

void HostProgress::showStatusPanel(bool visible) {
    mHost.showStatusPanel(visible);
}

void HostProgress::setBusyPointer(bool busy) {
    mHost.setBusyPointer(busy);
}

void HostProgress::fitHostToBoxIfNoBackground() {
    // The flag is read at call time, so a change made after construction is seen here.
    if (!mShowBackground) mHost.fitToProgressBox();
}

void HostProgress::shrinkHostIfNoBackground() {
    if (!mShowBackground) mHost.resize(0, 0);
}

} // namespace velmora
