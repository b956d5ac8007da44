/*
 * RecordingProgress keeps texts, bar states and percentages in separate lists, plus one ordered
 * list of event strings, so tests can check both the values and the order of calls. ScriptedRandom
 * never reads the clock and only counts advanceByClock, which shows whether a draw reseeded
 * itself. AnsweringPresenter replaces the process-wide presenter while it lives, so every message
 * and question raised inside its scope is recorded instead of shown.
 */
#pragma once
// Test doubles of test assembly: a progress box that records what it is told, random sources
// that give chosen numbers, and a message presenter with prepared answers.

#include "assembly/progress.h"
#include "assembly/random_source.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <ostream>
#include <tuple>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace velmora::assembly::testing {

// Defaulted equality lets whole vectors of bar states be compared with EXPECT_EQ.
struct StepState {
    int minimum, value, maximum;
    friend bool operator==(const StepState&, const StepState&) = default;
};

class RecordingProgress final : public PreparationProgress {
public:
    // A status goes into both lists. The "status:" prefix in events places it among the box, panel
    // and pointer changes.
    void setStatus(const QString& text) override {
        statuses.append(text);
        events.append(QStringLiteral("status:") + text);
    }
    // Only the step bar is recorded as a triple; the percent bar keeps just its value.
    void setStepBar(int minimum, int value, int maximum) override {
        steps.push_back({minimum, value, maximum});
    }
    void setPercentBar(int value) override { percents.push_back(value); }
    void showBox(bool visible) override {
        events.append(visible ? QStringLiteral("box:shown") : QStringLiteral("box:hidden"));
    }
    void showStatusPanel(bool visible) override {
        events.append(visible ? QStringLiteral("panel:shown") : QStringLiteral("panel:hidden"));
    }
    void setBusyPointer(bool busy) override {
        events.append(busy ? QStringLiteral("pointer:busy") : QStringLiteral("pointer:default"));
    }
    void fitHostToBoxIfNoBackground() override { events.append(QStringLiteral("host:fit")); }
    void shrinkHostIfNoBackground() override { events.append(QStringLiteral("host:shrink")); }

    QStringList statuses;
    QStringList events;
    std::vector<StepState> steps;
    std::vector<int> percents;
};

// Gives the listed numbers in turn (then 0); counts how often it was advanced.
class ScriptedRandom final : public RandomSource {
public:
    // Values are consumed from the front, one per next() call.
    explicit ScriptedRandom(std::deque<double> values) : values_(std::move(values)) {}
    double next() override {
        // An exhausted script keeps returning 0.0, which drawFrom maps to the first position.
        if (values_.empty()) return 0.0;
        const double v = values_.front();
        values_.pop_front();
        return v;
    }
    // Advancing does not change which values come next.
    void advanceByClock() override { ++advances; }
    int advances = 0;

private:
    std::deque<double> values_;
};

class AnsweringPresenter final : public MessagePresenter {
public:
    // The previous presenter is kept and put back on destruction. Nested instances must therefore
    // end in reverse order of creation.
    AnsweringPresenter() { previous_ = setMessagePresenter(this); }
    ~AnsweringPresenter() override { setMessagePresenter(previous_); }
    void showMessage(const QString& text, const QString& title) override {
        messages.push_back({title, text});
    }
    bool askYesNo(const QString& text, const QString& title) override {
        questions.push_back({title, text});
        // Every question gets the same answer, which defaults to No.
        return yes;
    }
    bool yes = false;
    std::vector<std::pair<QString, QString>> messages;  // title, text
    std::vector<std::pair<QString, QString>> questions; // title, text

private:
    MessagePresenter* previous_ = nullptr;
};

} // namespace velmora::assembly::testing
