#pragma once
// Unix time, the local zone's offset and packed dates: a day is year * 10000 + month * 100 + day,
// a month is year * 100 + month. Packing checks no ranges and wraps like 32-bit arithmetic.
#include <cstdint>

class TimeTool {
public:
    TimeTool() = delete;

    // Whole seconds since 1970-01-01 UTC, rounded to nearest, halves to the even second.
    static std::int64_t TimeStamp();
    // The local zone's offset from UTC in whole hours, cut toward zero (+5:30 gives 5).
    static std::int32_t GetZone();

    static std::int32_t DateToInt(std::int32_t year, std::int32_t month, std::int32_t day);
    static std::int32_t DateToInt(std::int32_t year, std::int32_t month);
    static void IntToDate(std::int32_t date, std::int32_t& year, std::int32_t& month, std::int32_t& day);
    static void IntToDate(std::int32_t date, std::int32_t& year, std::int32_t& month);
};
