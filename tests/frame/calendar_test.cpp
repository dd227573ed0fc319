#include "frame/calendar.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "frame/clock.h"

namespace rv {
namespace {

std::string dateText(int month, int day, int year) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d%02d%04d", month, day, year);
    return text;
}

int daysIn(int month, int year) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Fixes the clock seam for one test and hands it back afterwards.
struct FixedClock {
    explicit FixedClock(LocalTime t) { setWallClockForTest(t); }
    ~FixedClock() { setWallClockForTest(std::nullopt); }
};

LocalTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int hundredths = 0) {
    LocalTime t;
    t.year = year; t.month = month; t.day = day;
    t.hour = hour; t.minute = minute; t.second = second; t.hundredths = hundredths;
    return t;
}

TEST(Calendar, LeapYears) {
    EXPECT_TRUE(isLeapYear(1996));
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_FALSE(isLeapYear(1995));
}

TEST(Calendar, KnownDaysAndWeekdays) {
    const std::int32_t leapDay = dateTextToDayNumber("02291996");
    const CalendarDate back = dayNumberToDate(leapDay);
    EXPECT_EQ(back.day, 29);
    EXPECT_EQ(back.month, 2);
    EXPECT_EQ(back.year, 1996);
    EXPECT_EQ(weekdayOf(leapDay), 5);  // Thursday
    EXPECT_EQ(weekdayOf(dateTextToDayNumber("01011995")), 1);  // Sunday
    EXPECT_EQ(weekdayOf(dateTextToDayNumber("12222026")), 3);  // Tuesday
    EXPECT_EQ(dateTextToDayNumber("01010001"), 1);
    EXPECT_EQ(weekdayOf(7), 7);
    EXPECT_EQ(weekdayOf(8), 1);
    for (std::int32_t n : {0, -1, -6, -7, INT32_MIN}) {
        const int w = weekdayOf(n);
        EXPECT_TRUE(w >= 1 && w <= 7) << n << " gives " << w;
    }
}

// Walks every day of the years first..last: consecutive day numbers must be consecutive
// calendar dates, and each date must convert back to its day number.
void expectRoundTrip(int first, int last) {
    std::int32_t n = dateTextToDayNumber(dateText(1, 1, first));
    for (int year = first; year <= last; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= daysIn(month, year); ++day, ++n) {
                const CalendarDate d = dayNumberToDate(n);
                ASSERT_EQ(d.year * 10000 + d.month * 100 + d.day, year * 10000 + month * 100 + day) << "day " << n;
                ASSERT_EQ(dateTextToDayNumber(dateText(month, day, year)), n) << dateText(month, day, year);
            }
        }
    }
}

// The game's dates lie in its first years (its day counter is 16 bits); the clock's in 1901 to
// 2099. Early January 1901 is where a year estimate that falls short shows.
TEST(Calendar, DayNumbersRoundTrip) {
    expectRoundTrip(1, 99);
    expectRoundTrip(1901, 2099);
}

TEST(Calendar, DateTextForms) {
    const FixedClock clock(at(1996, 7, 4));
    const std::int32_t leapDay = dateTextToDayNumber("02291996");
    struct Case { const char* text; std::int32_t expected; };
    const Case cases[] = {
        {"022996", leapDay},                // the clock's century fills in a 2-digit year
        {"022996    ", leapDay},            // trailing blanks dropped first
        {"02291996  extra", leapDay},       // only 10 characters are looked at
        {"02 91996", dateTextToDayNumber("02091996")},  // a blank reads as 0
        {"02001996", dateTextToDayNumber("02011996")},  // day 0 is day 1
    };
    for (const auto& c : cases) EXPECT_EQ(dateTextToDayNumber(c.text), c.expected) << '"' << c.text << '"';

    const FixedClock later(at(2026, 12, 22));
    EXPECT_EQ(dateTextToDayNumber("122226"), dateTextToDayNumber("12222026"));
}

TEST(Calendar, TodayAndClockDigitsComeFromTheSeam) {
    const FixedClock clock(at(2026, 3, 7, 21, 5, 7, 4));
    EXPECT_EQ(todayText(), "03072026");
    EXPECT_EQ(clockDigits(), "21050704");
    EXPECT_EQ(todayWeekday(), 7);  // a Saturday
}

TEST(Calendar, TimeOfDayText) {
    struct Case { int flags; const char* digits; const char* expected; };
    const Case cases[] = {
        {55, "00150000", " 0:15:00 am"},
        {55, "12000000", "12:00:00 pm"},
        {55, "21050000", " 9:05:00 pm"},
        {55, "13000000", " 1:00:00 pm"},
        {55, "23595999", "11:59:59 pm"},
        {55, "11595999", "11:59:59 am"},
        {23, "21050000", "21:05:00 pm"},        // 24-hour clock with the suffix
        {15, "21050742", "21:05:07.42"},
        {6, "21050742", "05:07"},               // a leading separator is dropped
        {8, "21050742", "42"},
        {16, "09000000", " am"},
        {0, "21050742", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(timeOfDayText(c.flags, c.digits), c.expected) << c.flags << " " << c.digits;
    }
}

}  // namespace
}  // namespace rv
