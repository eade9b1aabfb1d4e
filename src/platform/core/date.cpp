/*
 * Dates are moved and compared as day counts from one fixed day, so month lengths and leap years
 * are left to the standard calendar types. The year, month and day must form a real date before
 * any of this is used. Text is made by walking a pattern from left to right and swapping in the
 * fields it names.
 */
#include "platform/core/date.h"

#include <chrono>
#include <ctime>

#include "platform/core/format.h"

namespace Tervane {
namespace {

namespace chrono = std::chrono;

constexpr const char* MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};

// 1 January 1970 is 0, and earlier days are negative.
long long DayNumber(int year, int month, int day) {
    return chrono::sys_days(chrono::year(year) / month / day).time_since_epoch().count();
}

}  // namespace

DateTime DateTime::Now() {
    const auto now = chrono::system_clock::now();
    const std::time_t seconds = chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Taken from the same instant as the seconds, so the two cannot straddle a tick.
    const auto milliseconds = chrono::duration_cast<chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return {.year = local.tm_year + 1900,
            .month = local.tm_mon + 1,
            .day = local.tm_mday,
            .hour = local.tm_hour,
            .minute = local.tm_min,
            .second = local.tm_sec,
            .millisecond = static_cast<int>(milliseconds)};
}

// For 1 February it is 31 - 0 + 1 = 32, counting from the first of January of the same year.
int DateTime::DayOfYear() const { return static_cast<int>(DayNumber(year, month, day) - DayNumber(year, 1, 1)) + 1; }

std::optional<DateTime> DateTime::AddDays(long long days) const {
    const long long number = DayNumber(year, month, day) + days;
    // Checked before converting back, as the calendar's year type has a narrow range.
    if (number < DayNumber(1, 1, 1) || number > DayNumber(9999, 12, 31)) return std::nullopt;
    const chrono::year_month_day date{chrono::sys_days(chrono::days(number))};
    // The copy keeps the time of day; only the date changes.
    DateTime moved = *this;
    moved.year = static_cast<int>(date.year());
    moved.month = static_cast<int>(static_cast<unsigned>(date.month()));
    moved.day = static_cast<int>(static_cast<unsigned>(date.day()));
    return moved;
}

// The month must be 1..12 even when the pattern has no "MMMM", since the whole table is filled in
// first.
std::string DateTime::ToText(std::string_view pattern) const {
    // A longer field stands before the shorter one it begins with.
    const std::pair<std::string_view, std::string> fields[] = {
        {"yyyy", Format("{:04}", year)}, {"MMMM", MonthNames[month - 1]}, {"MM", Format("{:02}", month)},
        {"dd", Format("{:02}", day)},    {"d", Format("{}", day)},        {"HH", Format("{:02}", hour)},
        {"mm", Format("{:02}", minute)}, {"ss", Format("{:02}", second)}, {"fff", Format("{:03}", millisecond)},
    };
    std::string text;
    while (!pattern.empty()) {
        // The first match wins: on the 5th, "ddd" gives "05" for "dd" and then "5" for "d". A lone
        // "M" matches nothing and is copied.
        const auto field = std::ranges::find_if(fields, [&](const auto& f) { return pattern.starts_with(f.first); });
        const bool literal = field == std::end(fields);
        text += literal ? pattern.substr(0, 1) : field->second;
        pattern.remove_prefix(literal ? 1 : field->first.size());
    }
    return text;
}

}  // namespace Tervane
