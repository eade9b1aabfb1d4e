/*
 * Finds a rally's day of the year by searching its name for known keys, and turns a day number
 * back into a date. Both use one reference year, so their day numbers agree.
 */
#include "data/rally_calendar.h"

#include "platform/core/date.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

namespace Tervane::RallyCalendar {
namespace {

// Not a leap year, so 12 March is day 71.
constexpr int ReferenceYear = 2026;

struct Entry {
    std::string_view Key;  ///< a rally or its country
    int Month;
    int Day;
};

/// The first row that matches wins.
constexpr Entry Table[] = {
    {"Monte-Carlo", 1, 21}, {"Monaco", 1, 21},   {"Sweden", 2, 12},  {"Kenya", 3, 12},    {"Croatia", 4, 9},
    {"Canarias", 4, 23},    {"Spain", 4, 23},    {"Portugal", 5, 6}, {"Japan", 5, 28},    {"Greece", 6, 25},
    {"Acropolis", 6, 25},   {"Estonia", 7, 16},  {"Finland", 7, 29}, {"Paraguay", 8, 27}, {"Chile", 9, 10},
    {"Italia", 10, 1},      {"Sardegna", 10, 1}, {"Saudi", 11, 12},
};

}  // namespace

int DayOfYearFor(std::string_view rallyName) {
    for (const Entry& entry : Table) {
        if (ContainsIgnoreCase(rallyName, entry.Key)) {
            return DateTime{ReferenceYear, entry.Month, entry.Day}.DayOfYear();
        }
    }
    return DefaultDayOfYear;
}

std::string Describe(int dayOfYear) {
    // Day 1 is 1 January, hence the minus one: 280 adds 279 days and gives 7 October.
    const std::optional<DateTime> date = DateTime{.year = ReferenceYear}.AddDays(dayOfYear - 1LL);
    return date ? date->ToText("d MMMM") : Format("day {}", dayOfYear);
}

}  // namespace Tervane::RallyCalendar
