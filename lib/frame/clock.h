// The one seam through which the wall clock reaches the code, and the elapsed-time clock.
#pragma once
#include <cstdint>
#include <optional>

namespace rv {

struct LocalTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// The local date and time: fixed by RAVUVADU_CLOCK (2026-12-22T21:05:00) or by a test, else the system's.
LocalTime wallClock();
// Tests fix the clock here; std::nullopt returns to RAVUVADU_CLOCK or the system clock.
void setWallClockForTest(std::optional<LocalTime> t);
// Parses "YYYY-MM-DDTHH:MM:SS"; std::nullopt when malformed.
std::optional<LocalTime> parseClockText(const char* text);

// Elapsed-time clock in units of 1/1,193,181.667 s, wrapping modulo 2^32 (monotonic).
std::uint32_t readTimer();
void calibrateTimer();                                     // measures timerOverhead
std::uint32_t timerOverhead();                             // 0 until calibrateTimer has run
double elapsedMs(std::uint32_t start, std::uint32_t stop);

}  // namespace rv
