#pragma once
// An events object for window tests that applies the appearance blocks of a test script given
// as lines, with legacy VMScript on; every other event runs nothing. Installed for its life.

#include "script/appearance.h"
#include "script/events.h"

#include <QStringList>
#include <utility>

namespace velmora::script::testing {

class AppearanceEvents final : public Events {
public:
    explicit AppearanceEvents(QStringList lines) : lines_(std::move(lines)) {
        previous_ = setEvents(this);
    }
    ~AppearanceEvents() override { setEvents(previous_); }
    void applyAppearance(const QString& word, QObject* window) override {
        ApplyAppearance(word, window, AppearanceContext(lines_, true, executor_));
    }

private:
    QStringList lines_;
    LineExecutor executor_;
    Events* previous_ = nullptr;
};

} // namespace velmora::script::testing
