/*
 * Converts between the text of an XML property-list date and seconds counted from 2001-01-01 UTC.
 * Reading consumes the text from the front field by field, checks the ranges, then turns the
 * calendar date into days and adds the time of day. Writing goes the other way: it splits the
 * seconds into a day and a second of that day, and turns the day into a calendar date. Both
 * directions refuse what lies beyond kLimit, and they share the day count between 1970 and 2001.
 */
#include "platform/core/PropertyListDate.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Days from 1970-01-01 to 2001-01-01.
constexpr int64_t kDaysTo2001 = 11323;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
    // Years are counted from March, so that a leap day comes last: January and February belong to
    // the year before.
    year -= month <= 2;
    // Rounds down for negative years too: year -1 gives era -1 and year 399 of it, so yearOfEra
    // stays within 0 to 399.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 2001-01-01 the year is 2000, era 5, day 306 of the era: 730485 + 306 - 719468 = 11323,
    // which is kDaysTo2001.
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    int64_t year, month, day;
};

Civil civilFromDays(int64_t days) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing, so the last day of a leap year stays in its year:
    // day 146096 gives 145999 / 365 = 399, not 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

bool isLeapYear(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int64_t daysInMonth(int64_t year, int64_t month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table.
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Reads exactly `count` digits (at least `count` when `orMore`).
bool readNumber(std::string_view& text, size_t count, bool orMore, int64_t& value) {
    size_t length = 0;
    while (length < text.size() && text[length] >= '0' && text[length] <= '9' && (orMore || length < count))
        ++length;
    // Up to 12 digits fit 64 bits with room for the day arithmetic that follows. On failure the
    // text is left as it was.
    if (length < count || length > 12)
        return false;
    std::from_chars(text.data(), text.data() + length, value);
    text.remove_prefix(length);
    return true;
}

bool expect(std::string_view& text, char c) {
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

} // namespace

std::optional<TimeInterval> PropertyListDate::fromXmlText(std::string_view text) {
    const bool negativeYear = !text.empty() && text.front() == '-';
    if (negativeYear)
        text.remove_prefix(1);
    int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!readNumber(text, 4, true, year) || !expect(text, '-') || !readNumber(text, 2, false, month) ||
        !expect(text, '-') || !readNumber(text, 2, false, day) || !expect(text, 'T') ||
        !readNumber(text, 2, false, hour) || !expect(text, ':') || !readNumber(text, 2, false, minute) ||
        !expect(text, ':') || !readNumber(text, 2, false, second))
        return std::nullopt;
    double fraction = 0;
    if (!text.empty() && text.front() == '.') {
        size_t length = 1;
        while (length < text.size() && text[length] >= '0' && text[length] <= '9')
            ++length;
        if (length == 1)
            return std::nullopt;
        std::from_chars(text.data(), text.data() + length, fraction);
        text.remove_prefix(length);
    }
    // Nothing may follow the Z, and no other time zone is read.
    if (text != "Z")
        return std::nullopt;
    if (negativeYear)
        year = -year;
    // The order matters: the month is checked before daysInMonth uses it. Second 60 is accepted
    // and runs into the next minute, so 23:59:60 reads as the following midnight.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 60)
        return std::nullopt;
    const int64_t days = daysFromCivil(year, month, day) - kDaysTo2001;
    const double seconds =
        double(days) * kSecondsPerDay + double(hour * 3600 + minute * 60 + second) + fraction;
    if (!(std::abs(seconds) <= kLimit))
        return std::nullopt;
    return seconds;
}

std::optional<std::string> PropertyListDate::xmlText(TimeInterval date) {
    // Written as a negated comparison so that NaN, which compares false, is refused as well. The
    // bound also keeps the cast to int64_t in range.
    if (!(std::abs(date) <= kLimit))
        return std::nullopt;
    const int64_t seconds = int64_t(std::floor(date));
    int64_t days = seconds / kSecondsPerDay;
    int64_t secondOfDay = seconds % kSecondsPerDay;
    // Division truncates toward zero, so a time before 2001 needs a day borrowed: -0.5 floors to
    // -1, which becomes day -1, second 86399, or 2000-12-31T23:59:59Z.
    if (secondOfDay < 0) {
        secondOfDay += kSecondsPerDay;
        --days;
    }
    const Civil civil = civilFromDays(days + kDaysTo2001);
    char text[64];
    std::snprintf(text, sizeof text, "%s%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ",
                  civil.year < 0 ? "-" : "", (long long)std::llabs(civil.year), (long long)civil.month,
                  (long long)civil.day, (long long)(secondOfDay / 3600), (long long)(secondOfDay / 60 % 60),
                  (long long)(secondOfDay % 60));
    return std::string(text);
}
