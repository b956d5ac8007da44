#pragma once
// A message presenter for tests: records every message and can run an action before answering,
// for example to make a file readable between two tries.

#include "platform/messages.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace velmora::data::testing {

class RecordingPresenter : public MessagePresenter {
public:
    struct Shown {
        QString text;
        QString title;
    };

    RecordingPresenter() { previous_ = setMessagePresenter(this); }
    ~RecordingPresenter() override { setMessagePresenter(previous_); }

    // Runs before OK is pressed on the message with this 1-based number.
    void onMessage(std::function<void(int)> action) { action_ = std::move(action); }

    void showMessage(const QString& text, const QString& title) override {
        shown.push_back({text, title});
        if (action_) action_(static_cast<int>(shown.size()));
    }
    bool askYesNo(const QString& text, const QString& title) override {
        shown.push_back({text, title});
        return true;
    }

    std::vector<Shown> shown;

private:
    MessagePresenter* previous_ = nullptr;
    std::function<void(int)> action_;
};

} // namespace velmora::data::testing
