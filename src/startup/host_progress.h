/*
 * Adapts the preparation progress interface to the host window, keeping references to the window
 * and to a background flag owned elsewhere.
 */
#pragma once
// The host window's progress box as test preparation reports into it.

#include "assembly/progress.h"

namespace velmora {

class frmBackground;

class HostProgress final : public assembly::PreparationProgress {
public:
    HostProgress(frmBackground& host, const bool& showBackground)
        : mHost(host), mShowBackground(showBackground) {}

    void setStatus(const QString& text) override;
    void setStepBar(int minimum, int value, int maximum) override;
    void setPercentBar(int value) override;
    void showBox(bool visible) override;
    void showStatusPanel(bool visible) override;
    void setBusyPointer(bool busy) override;
    void fitHostToBoxIfNoBackground() override;
    void shrinkHostIfNoBackground() override;

private:
    frmBackground& mHost;
    // A reference, not a copy: the flag's owner must outlive this object, and each call sees the
    // flag's current value.
    const bool& mShowBackground;
};

} // namespace velmora
