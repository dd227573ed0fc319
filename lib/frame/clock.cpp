// The wall-clock seam (test override, RAVUVADU_CLOCK, system local time) and the
// elapsed-time clock, counted in the units of the PC's interval timer.
#include "frame/clock.h"

#include <time.h>

#include <cstdlib>
#include <cstring>

#include "frame/portable.h"

namespace rv {

namespace {

std::optional<LocalTime> testClock;
std::uint32_t overhead = 0;

// Readings per 1,000 seconds, so that readTimer can work in whole numbers without losing the
// fraction .667.
constexpr std::uint64_t kTimerMilliHertz = 1193181667;  // 1,193,181.667 readings per second
constexpr double kTimerHertz = 1193181.667;

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month indexes the table directly, so it must already be 1..12; parseClockText checks it
    // before asking for the days. 1900 gives 28 days in February, 2000 gives 29.
    return month == 2 && leap ? 29 : days[month - 1];
}

// The number in text[at .. at+count), or -1 when any of those characters is not a digit.
int digitsAt(const char* text, int at, int count) {
    int value = 0;
    for (int i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

LocalTime systemClock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localTime(now.tv_sec, local);
    LocalTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second shows as :59
    t.hundredths = static_cast<int>(now.tv_nsec / 10000000);
    return t;
}

}  // namespace

std::optional<LocalTime> parseClockText(const char* text) {
    // A missing variable arrives here as null. The exact length also guarantees that every fixed
    // position read below lies inside the text.
    if (text == nullptr || std::strlen(text) != 19) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    LocalTime t;
    t.year = digitsAt(text, 0, 4);
    t.month = digitsAt(text, 5, 2);
    t.day = digitsAt(text, 8, 2);
    t.hour = digitsAt(text, 11, 2);
    t.minute = digitsAt(text, 14, 2);
    t.second = digitsAt(text, 17, 2);
    t.hundredths = 0;
    // A field with a non-digit came back as -1, so these range checks reject it as well.
    if (t.year < 1 || t.month < 1 || t.month > 12) return std::nullopt;
    if (t.day < 1 || t.day > daysInMonth(t.year, t.month)) return std::nullopt;
    if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59) {
        return std::nullopt;
    }
    return t;
}

LocalTime wallClock() {
    if (testClock) return *testClock;
    // The variable is looked up at each call, and a malformed value falls through to the system
    // clock without a report.
    if (const auto fixed = parseClockText(std::getenv("RAVUVADU_CLOCK"))) return *fixed;
    return systemClock();
}

void setWallClockForTest(std::optional<LocalTime> t) { testClock = t; }

std::uint32_t readTimer() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto seconds = static_cast<std::uint64_t>(now.tv_sec);
    const auto nanoseconds = static_cast<std::uint64_t>(now.tv_nsec);
    // In thousandths of a reading: 2 s and 500,000,000 ns give 2,386,363,334 + 596,590,833 =
    // 2,982,954,167, which is 2,982,954 readings. The nanosecond product stays below 1.2e18 and so
    // fits in 64 bits.
    const std::uint64_t milliReadings = seconds * kTimerMilliHertz + nanoseconds * kTimerMilliHertz / 1000000000;
    return static_cast<std::uint32_t>(milliReadings / 1000);
}

void calibrateTimer() {
    std::uint32_t smallest = 32767;
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t first = readTimer();
        const std::uint32_t second = readTimer();
        // The smallest of the 1000 gaps is the one least disturbed by other work. If none is below
        // 32767, that start value remains.
        if (second - first < smallest) smallest = second - first;
    }
    overhead = smallest;
}

std::uint32_t timerOverhead() { return overhead; }

double elapsedMs(std::uint32_t start, std::uint32_t stop) {
    // Unsigned subtraction stays right across one wrap: from 4294967290 to 10 is 16 readings. The
    // two readings must be less than a full wrap apart, about 3,599 seconds, since whole wraps are
    // lost.
    const std::uint32_t readings = stop - start - overhead;
    return readings * 1000.0 / kTimerHertz;
}

}  // namespace rv
