/// Dates in the Gregorian calendar, and the local time of day.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tervane {

struct DateTime {
    int year = 1;
    int month = 1;  ///< 1..12
    int day = 1;    ///< 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    /// Local time.
    static DateTime Now();

    /// 1 for the first of January.
    int DayOfYear() const;
    /// None when that falls outside the years 1..9999.
    std::optional<DateTime> AddDays(long long days) const;
    /// Fills in yyyy, MMMM (the English name), MM, dd, d, HH, mm, ss and fff; everything else is copied.
    std::string ToText(std::string_view pattern) const;
    /// "20261231_235959", for file names.
    std::string FileStamp() const { return ToText("yyyyMMdd_HHmmss"); }
};

}  // namespace Tervane
