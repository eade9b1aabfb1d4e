#pragma once

#include <string>
#include <string_view>

/// When in the year each rally is held, so that the sun stands right for the season.
namespace Tervane::RallyCalendar {

inline constexpr int DefaultDayOfYear = 280;

/// The day (1..365) of the first rally or country that `rallyName` mentions, in any letter case, else the default.
int DayOfYearFor(std::string_view rallyName);

/// The day as a date in English, such as "7 October".
std::string Describe(int dayOfYear);

}  // namespace Tervane::RallyCalendar
