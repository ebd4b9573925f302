/*
 * Reads the device clock as Unix seconds and zone hours, and packs dates into decimal places of
 * one integer and takes them apart again.
 */
#include "Code/Time/TimeTool.h"

#include <chrono>
#include <cmath>

#include "Engine/Device.h"
#include "Scripts/Base/SafeMath.h"

using Velmora::Base::WrapAdd;
using Velmora::Base::WrapMul;

std::int64_t TimeTool::TimeStamp()
{
    const std::chrono::duration<double> since = Engine::Device::Now() - Engine::Device::Clock::time_point{};
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return Velmora::Base::ToInt64(std::nearbyint(since.count()));
}

std::int32_t TimeTool::GetZone() { return Engine::Device::LocalOffsetSeconds() / 3600; }

std::int32_t TimeTool::DateToInt(std::int32_t year, std::int32_t month, std::int32_t day)
{
    // Nothing carries: 2024, 13, 1 becomes 20241301.
    return WrapAdd(WrapAdd(WrapMul(year, 10000), WrapMul(month, 100)), day);
}

std::int32_t TimeTool::DateToInt(std::int32_t year, std::int32_t month) { return WrapAdd(WrapMul(year, 100), month); }

void TimeTool::IntToDate(std::int32_t date, std::int32_t& year, std::int32_t& month, std::int32_t& day)
{
    // 20240315 splits into 15, 3 and 2024. Division cuts toward zero, so a negative date gives
    // parts that are negative or zero.
    day = date % 100;
    month = date / 100 % 100;
    year = date / 10000;
}

void TimeTool::IntToDate(std::int32_t date, std::int32_t& year, std::int32_t& month)
{
    month = date % 100;
    year = date / 100;
}
