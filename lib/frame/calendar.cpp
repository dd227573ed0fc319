// Day numbers counted with the real arithmetic of the original date routines (1 January of
// year 1 is day 1), weekdays, and time-of-day texts. Dates are month-day-year: MMDDYYYY.
#include "frame/calendar.h"

#include <cmath>
#include <cstdio>

#include "frame/clock.h"
#include "frame/text.h"

namespace rv {

namespace {

// Positions (0-based) of the fields within an 8-character date text, month-day-year order.
constexpr std::size_t kMonthAt = 0, kDayAt = 2, kYearAt = 4;

// Pascal's Copy: the part of t from index start, at most count characters, empty past the end.
std::string copyOf(const std::string& t, std::size_t start, std::size_t count) {
    return start >= t.size() ? std::string() : t.substr(start, count);
}

std::string twoDigits(int v) {
    char text[12];
    std::snprintf(text, sizeof text, "%02d", v);
    return text;
}

std::int32_t yearStart(int year) {  // Int(365.25 * year - 395.25)
    return static_cast<std::int32_t>(std::trunc(365.25 * year - 395.25));
}

std::int32_t monthOffset(int month) {  // Int(30.57 * month)
    return static_cast<std::int32_t>(std::trunc(30.57 * month));
}

// The first two digits of the clock's 4-digit year: makes a 2-digit year a 4-digit one.
std::string centuryText() {
    char text[12];
    std::snprintf(text, sizeof text, "%04d", wallClock().year);
    return std::string(text, 2);
}

}  // namespace

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 > 0) || y % 400 == 0; }

std::string todayText() {
    const LocalTime now = wallClock();
    char year[12];
    std::snprintf(year, sizeof year, "%04d", now.year);
    return twoDigits(now.month) + twoDigits(now.day) + year;
}

std::int32_t dateTextToDayNumber(const std::string& t) {
    std::string text = copyOf(t, 0, 10);
    while (text.size() > 6 && text.back() == ' ') text.pop_back();
    if (text.size() <= 6) text.insert(std::min(kYearAt, text.size()), centuryText());
    for (char& c : text) {
        if (c == ' ') c = '0';
    }
    int day = textToNumber(copyOf(text, kDayAt, 2));
    if (day == 0) day = 1;
    const int month = textToNumber(copyOf(text, kMonthAt, 2));
    const int year = textToNumber(copyOf(text, kYearAt, 4));
    std::int32_t n = yearStart(year) + monthOffset(month) + day;
    if (month > 2) {
        n -= 1;
        if (!isLeapYear(year)) n -= 1;
    }
    return n;
}

CalendarDate dayNumberToDate(std::int32_t n) {
    CalendarDate date;
    date.year = static_cast<int>(std::trunc(n / 365.26)) + 1;
    // The estimate can fall a year short in early January; after a century year that is not a
    // leap year (1900) the wrong year's leap rule would then shift the date by a day.
    if (n > yearStart(date.year + 1) + monthOffset(1)) date.year += 1;
    std::int32_t r = n - yearStart(date.year);
    const int v = isLeapYear(date.year) ? 1 : 2;
    if (r > 91 - v) r += v;
    date.month = static_cast<int>(std::trunc(r / 30.57));
    date.day = static_cast<int>(r - monthOffset(date.month));
    if (date.month > 12) {
        date.month = 1;
        date.year += 1;
    }
    return date;
}

int weekdayOf(std::int32_t n) {
    // Floor remainder, so that a day number below 1 still gives a weekday from 1 to 7.
    const std::int64_t r = (static_cast<std::int64_t>(n) - 1) % 7;
    return static_cast<int>(r < 0 ? r + 7 : r) + 1;
}

int todayWeekday() { return weekdayOf(dateTextToDayNumber(todayText())); }

std::string clockDigits() {
    const LocalTime now = wallClock();
    return twoDigits(now.hour) + twoDigits(now.minute) + twoDigits(now.second) + twoDigits(now.hundredths);
}

std::string timeOfDayText(int flags, const std::string& digits) {
    int h = textToNumber(copyOf(digits, 0, 2));
    const std::string suffix = h < 12 ? " am" : " pm";
    if ((flags & TimeFlags::twelveHour) != 0 && h > 12) h = (h % 13) + 1;
    std::string text;
    if ((flags & TimeFlags::hours) != 0) text += numberText(h, 2);
    if ((flags & TimeFlags::minutes) != 0) text.append(":").append(copyOf(digits, 2, 2));
    if ((flags & TimeFlags::seconds) != 0) text.append(":").append(copyOf(digits, 4, 2));
    if ((flags & TimeFlags::hundredths) != 0) text.append(".").append(copyOf(digits, 6, 2));
    if ((flags & TimeFlags::suffix) != 0) text += suffix;
    if (!text.empty() && (text.front() == ':' || text.front() == '.')) text.erase(0, 1);
    return text;
}

}  // namespace rv
