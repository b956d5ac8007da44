/*
 * Checks the test timer: the elapsed-time text, the limit of questions times seconds per question,
 * and TestClock's one-second timer, labels and one-time expiry. Tests drive the clock by calling
 * tick directly rather than waiting on the timer. A RecordingPresenter catches the expiry message
 * so nothing is shown on screen.
 */
#include "delivery/test_clock.h"
#include "scoring_fixture.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

namespace velmora::delivery {
namespace {

using scoring::testing::app;
using scoring::testing::RecordingPresenter;

TEST(ElapsedTime, TextAfterTicks) {
    const struct {
        int ticks;
        const char* text;
    } cases[] = {{0, "0:00:00"},    {1, "0:00:01"},    {59, "0:00:59"},   {60, "0:01:00"},
                 {3599, "0:59:59"}, {3600, "1:00:00"}, {3725, "1:02:05"}, {40000, "11:06:40"}};
    for (const auto& c : cases) {
        ElapsedTime t;
        for (int i = 0; i < c.ticks; ++i)
            t.tick();
        EXPECT_EQ(t.text(), c.text) << c.ticks;
        EXPECT_EQ(t.total, c.ticks);
    }
}

TEST(TimeLimit, QuestionsTimesSecondsWithoutSixteenBitOverflow) {
    // The limit is question count times seconds, and 2000 × 30 = 60000 would not fit a signed
    // 16-bit value. Zero, empty or negative seconds, or no questions, give 0 for no limit.
    EXPECT_EQ(timeLimitSeconds(40, "30"), 1200);
    EXPECT_EQ(timeLimitSeconds(20, "90"), 1800);
    EXPECT_EQ(timeLimitSeconds(2000, "30"), 60000);
    EXPECT_EQ(timeLimitSeconds(10, "0"), 0);
    EXPECT_EQ(timeLimitSeconds(10, ""), 0);
    EXPECT_EQ(timeLimitSeconds(10, "-5"), 0);
    EXPECT_EQ(timeLimitSeconds(0, "30"), 0);
}

TEST(TestClock, IsTimer1TickingEverySecond) {
    app();
    TestClock clock(3, "0");
    // The timer is found by its object name, Timer1.
    auto* timer = clock.findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_FALSE(clock.isRunning());
    clock.start();
    EXPECT_TRUE(clock.isRunning());
    clock.stop();
    EXPECT_FALSE(clock.isRunning());
}

TEST(TestClock, ExpiryIsAnnouncedAndHandledOnce) {
    app();
    RecordingPresenter messages;
    QLabel data("00:00:00"), label;
    // 40 questions at 30 seconds give 1200 seconds.
    TestClock clock(40, "30");
    clock.attachLabels(&data, &label);
    QSignalSpy expired(&clock, &TestClock::expired);
    // The clock keeps ticking while the message is open.
    messages.onMessage = [&](int) {
        for (int i = 0; i < 5; ++i)
            clock.tick();
    };
    // 1199 ticks leave one second to go; the data label shows the elapsed time.
    for (int i = 0; i < 1199; ++i)
        clock.tick();
    EXPECT_EQ(data.text(), "0:19:59");
    EXPECT_FALSE(clock.testOver());
    EXPECT_TRUE(messages.shown.empty());
    // The 1200th tick ends the test, shows one message and emits expired once. The five ticks made
    // while the message is up, and the 100 after it, do neither again.
    clock.tick();
    EXPECT_TRUE(clock.testOver());
    EXPECT_EQ(label.toolTip(), "TEST OVER");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Time has expired!\r\n\r\nYour test will be graded and submitted.");
    EXPECT_EQ(messages.shown[0].title, "Time Expired");
    EXPECT_EQ(expired.count(), 1);
    for (int i = 0; i < 100; ++i)
        clock.tick();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(expired.count(), 1);
}

TEST(TestClock, LimitAboveSixteenBitsExpiresAtTheRightSecond) {
    app();
    RecordingPresenter messages;
    TestClock clock(2000, "30");
    QSignalSpy expired(&clock, &TestClock::expired);
    for (int i = 0; i < 59999; ++i)
        clock.tick();
    EXPECT_EQ(expired.count(), 0);
    // Expiry comes on the 60000th tick, at 16:40:00.
    clock.tick();
    EXPECT_EQ(expired.count(), 1);
    EXPECT_EQ(clock.elapsedText(), "16:40:00");
}

TEST(TestClock, NoLimitNeverExpires) {
    app();
    RecordingPresenter messages;
    // Seconds of "0" mean no limit, so even 40000 ticks end nothing.
    TestClock clock(5, "0");
    for (int i = 0; i < 40000; ++i)
        clock.tick();
    EXPECT_FALSE(clock.testOver());
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
} // namespace velmora::delivery
