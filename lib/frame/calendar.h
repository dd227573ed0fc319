// Day numbers (1 January of year 1 is day 1), weekdays and the time of day.
#pragma once
#include <cstdint>
#include <string>

namespace rv {

struct CalendarDate {
    int day = 1;
    int month = 1;
    int year = 1;
};

bool isLeapYear(int y);
std::string todayText();                                  // MMDDYYYY from the clock seam
std::int32_t dateTextToDayNumber(const std::string& t);   // month-day-year order
CalendarDate dayNumberToDate(std::int32_t n);
int weekdayOf(std::int32_t n);                             // 1 Sunday .. 7 Saturday
int todayWeekday();                                        // weekday of the clock seam's date
std::string clockDigits();                                 // HHMMSScc from the clock seam
std::string timeOfDayText(int flags, const std::string& digits);

namespace TimeFlags {
inline constexpr int hours = 1, minutes = 2, seconds = 4, hundredths = 8, suffix = 16, twelveHour = 32;
}

}  // namespace rv
