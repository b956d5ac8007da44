/*
 * Counts elapsed seconds on a 1000 ms QTimer and writes the h:mm:ss text to the attached label on
 * each tick. Once the total reaches the limit computed at construction, it calls expire, whose
 * flag keeps later ticks from expiring again. The labels are QPointers checked on every tick, so a
 * deleted or unattached label is simply skipped.
 */
#include "delivery/test_clock.h"

#include "data/field_record.h"
#include "platform/messages.h"

#include <QLabel>

namespace velmora::delivery {

namespace {
constexpr int TickMilliseconds = 1000;
}

void ElapsedTime::tick() {
    ++total;
    // Example of the carry: 0:59:59 ticks to 1:00:00 with total 3600.
    if (seconds == 59) {
        seconds = 0;
        if (++minutes == 60) {
            minutes = 0;
            ++hours;
        }
    } else {
        ++seconds;
    }
}

QString ElapsedTime::text() const {
    return QString::number(hours) + u':' +
           QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0')) + u':' +
           QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0'));
}

long long timeLimitSeconds(int questionCount, const QString& secondsPerQuestion) {
    const long long perQuestion = data::leadingNumber(secondsPerQuestion);
    // A non-positive value per question or count gives 0 (no limit). Example: 40 questions at 90
    // seconds give 3600.
    if (perQuestion <= 0 || questionCount <= 0) return 0;
    return perQuestion * questionCount;
}

TestClock::TestClock(int questionCount, const QString& secondsPerQuestion, QObject* parent)
    : QObject(parent), timer_(this), limit_(timeLimitSeconds(questionCount, secondsPerQuestion)) {
    timer_.setObjectName(QStringLiteral("Timer1"));
    timer_.setInterval(TickMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &TestClock::tick);
}

void TestClock::attachLabels(QLabel* elapsedData, QLabel* elapsed) {
    elapsedData_ = elapsedData;
    elapsedLabel_ = elapsed;
}

void TestClock::start() {
    timer_.start();
}

void TestClock::stop() {
    timer_.stop();
}

void TestClock::tick() {
    elapsed_.tick();
    if (elapsedData_) elapsedData_->setText(elapsed_.text());
    if (limit_ > 0 && elapsed_.total >= limit_ && !expiryHandled_) expire();
}

void TestClock::expire() {
    // Both flags are set before the message appears, so ticks delivered while it is open already
    // find the expiry handled.
    expiryHandled_ = true;
    testOver_ = true;
    if (elapsedLabel_) elapsedLabel_->setToolTip(QString::fromLatin1(TestOverMark));
    ShowMessage(QStringLiteral("Time has expired!\r\n\r\nYour test will be graded and submitted."),
                QStringLiteral("Time Expired"));
    // The signal is emitted only after ShowMessage returns.
    Q_EMIT expired();
}

} // namespace velmora::delivery
