/*
 * Checks where the time of day comes from and how spans are measured. wallClock takes the test
 * override first, then RAVUVADU_CLOCK, and the system's local time if that text does not parse.
 * The override and the environment belong to the whole process, so a test that sets them must undo
 * it.
 */
#include "frame/clock.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "frame/portable.h"
#include "support/platform.h"

namespace rv {
namespace {

// Sets an environment variable for one test and removes it afterwards.
struct ScopedEnv {
    ScopedEnv(const char* name, const char* value) : name(name) { test::setEnvironment(name, value); }
    ~ScopedEnv() { test::clearEnvironment(name); }
    // Only the pointer is kept, so the text must outlive the object, as a literal does.
    const char* name;
};

TEST(ClockText, ParsesOnlyTheExactForm) {
    const auto t = parseClockText("2026-12-22T21:05:09");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->year, 2026);
    EXPECT_EQ(t->month, 12);
    EXPECT_EQ(t->day, 22);
    EXPECT_EQ(t->hour, 21);
    EXPECT_EQ(t->minute, 5);
    EXPECT_EQ(t->second, 9);
    EXPECT_EQ(t->hundredths, 0);
    EXPECT_TRUE(parseClockText("1996-02-29T00:00:00"));
    EXPECT_TRUE(parseClockText("2026-01-31T23:59:59"));

    const char* malformed[] = {
        "",
        "2026-12-22",
        "2026-12-22 21:05:00",
        "2026-12-22T21:05",
        "2026-12-22T21:05:00Z",
        "2026/12/22T21:05:00",
        "2026-13-01T00:00:00",
        "2026-00-01T00:00:00",
        "2026-02-29T00:00:00",
        "2026-04-31T00:00:00",
        "2026-12-00T00:00:00",
        "2026-12-22T24:00:00",
        "2026-12-22T23:60:00",
        "2026-12-22T23:59:60",
        "0000-01-01T00:00:00",
        "2O26-12-22T21:05:00",
        "+026-12-22T21:05:00",
    };
    for (const char* text : malformed) EXPECT_FALSE(parseClockText(text)) << text;
    EXPECT_FALSE(parseClockText(nullptr));
}

TEST(WallClock, TestOverrideThenEnvironmentThenSystem) {
    const ScopedEnv env("RAVUVADU_CLOCK", "2026-12-22T21:05:00");
    LocalTime fixed;
    fixed.year = 1996;
    fixed.hundredths = 42;
    setWallClockForTest(fixed);
    EXPECT_EQ(wallClock().year, 1996);
    EXPECT_EQ(wallClock().hundredths, 42);
    // Reached even when a check above fails, since EXPECT carries on; the override cannot leak
    // into later tests.
    setWallClockForTest(std::nullopt);

    const LocalTime replayed = wallClock();
    EXPECT_EQ(replayed.year, 2026);
    EXPECT_EQ(replayed.day, 22);
    EXPECT_EQ(replayed.hour, 21);
    EXPECT_EQ(replayed.minute, 5);

    test::setEnvironment("RAVUVADU_CLOCK", "tomorrow");
    const time_t now = time(nullptr);
    tm local{};
    ASSERT_TRUE(localTime(now, local));
    const LocalTime system = wallClock();
    // Year and month only, as the clock moves on between the two readings.
    EXPECT_EQ(system.year, local.tm_year + 1900);
    EXPECT_EQ(system.month, local.tm_mon + 1);
    EXPECT_GE(system.hundredths, 0);
    EXPECT_LE(system.hundredths, 99);
}

TEST(Timer, ElapsedMillisecondsWrapAndSubtractOverhead) {
    calibrateTimer();
    const std::uint32_t overhead = timerOverhead();
    EXPECT_LE(overhead, 32767u);
    // One second of readings, across the 32-bit wrap.
    const std::uint32_t start = 0xFFFFF000u;
    // The start lies 4096 counts before the wrap, so the end is a smaller number; unsigned
    // subtraction still gives 1193182 plus the overhead.
    EXPECT_NEAR(elapsedMs(start, start + 1193182u + overhead), 1000.0, 0.001);
    EXPECT_DOUBLE_EQ(elapsedMs(start, start + overhead), 0.0);
}

TEST(Timer, CountsInIntervalTimerUnits) {
    const std::uint32_t before = readTimer();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const std::uint32_t after = readTimer();
    // The cast keeps the difference in 32 bits, correct across a wrap. A sleep of 30 ms is about
    // 35795 counts.
    const double ms = static_cast<std::uint32_t>(after - before) * 1000.0 / 1193181.667;
    EXPECT_GE(ms, 29.9);
    // Very loose, because a busy machine may wake the thread late.
    EXPECT_LT(ms, 10000.0);
}

}  // namespace
}  // namespace rv
