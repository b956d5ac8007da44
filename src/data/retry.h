#pragma once
// The retry loop of shared data files: every failure shows an OK message with a fixed text and
// title, and the operation is tried again when the student presses OK. It never gives up.

#include "platform/messages.h"

#include <QString>
#include <optional>

namespace velmora::data {

struct RetryNotice {
    const char* text;
    const char* title;
};

// Runs attempt (returning std::optional<T>) until it gives a value.
template <typename Attempt> auto retryUntilSuccess(Attempt attempt, const RetryNotice& notice) {
    for (;;) {
        auto result = attempt();
        if (result) return *std::move(result);
        ShowMessage(QString::fromLatin1(notice.text), QString::fromLatin1(notice.title));
    }
}

} // namespace velmora::data
