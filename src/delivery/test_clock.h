#pragma once
// The clock of the main question window (Timer1): elapsed hours, minutes and seconds shown in
// lblElapsedData every second, and the time limit of the test. When the limit is reached the
// test-over mark is set (the tooltip of lblElapsed reads "TEST OVER"), "Time Expired" is shown
// and expired() is emitted, once: the clock goes on ticking while the message is open, but a
// second expiry is never announced or handled.
//
// The limit is the number of questions times the seconds per question, computed in 64 bits:
// limits above 32767 seconds (more than 9 hours) work, where a 16-bit computation would
// overflow. A seconds-per-question value of "0", empty or not a positive number means no limit.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QLabel;

namespace velmora::delivery {

// Elapsed time counters: seconds and minutes 0..59, hours, and the total in seconds.
struct ElapsedTime {
    int seconds = 0;
    int minutes = 0;
    long long hours = 0;
    long long total = 0;

    // One second more.
    void tick();
    // Hours + ":" + minutes + ":" + seconds, minutes and seconds with two digits.
    QString text() const;
};

// Limit of the test in seconds; 0 means no limit.
long long timeLimitSeconds(int questionCount, const QString& secondsPerQuestion);

inline constexpr char TestOverMark[] = "TEST OVER";

class TestClock final : public QObject {
    Q_OBJECT
public:
    TestClock(int questionCount, const QString& secondsPerQuestion, QObject* parent = nullptr);

    // The labels the clock writes: the elapsed-time value and the label whose tooltip carries
    // the test-over mark. Either may be null.
    void attachLabels(QLabel* elapsedData, QLabel* elapsed);

    void start();
    void stop();
    bool isRunning() const { return timer_.isActive(); }

    // One tick of Timer1 (called by the timer every 1000 ms; tests call it directly).
    void tick();

    QString elapsedText() const { return elapsed_.text(); }
    const ElapsedTime& elapsed() const { return elapsed_; }
    long long limitSeconds() const { return limit_; }
    // The test-over mark: set when the limit was reached.
    bool testOver() const { return testOver_; }

Q_SIGNALS:
    // The limit was reached and "Time Expired" was acknowledged; emitted once.
    void expired();

private:
    void expire();

    QTimer timer_;
    ElapsedTime elapsed_;
    long long limit_ = 0;
    bool testOver_ = false;
    bool expiryHandled_ = false;
    QPointer<QLabel> elapsedData_;
    QPointer<QLabel> elapsedLabel_;
};

} // namespace velmora::delivery
