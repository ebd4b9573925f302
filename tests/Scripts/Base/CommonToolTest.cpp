/*
 * Checks how a count is shortened for display: below 10000, and for negatives, it prints in full,
 * then in units of 万 (10000) and 亿 (100000000) with one decimal that is cut, not rounded, so 15999
 * gives 1.5万.
 */
#include <gtest/gtest.h>

#include "Scripts/Base/CommonTool.h"

using Velmora::Base::CommonTool;

TEST(CommonTool, ValueToCStrCutsToOneDecimalOfTheUnit)
{
    struct Case {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {9999, "9999"},
        {-5, "-5"},
        {-123456789, "-123456789"},
        {INT64_MIN, "-9223372036854775808"},
        {10000, "1.0万"},
        {15999, "1.5万"},
        {123456, "12.3万"},
        {99999999, "9999.9万"},
        {100000000, "1.0亿"},
        {123456789, "1.2亿"},
        {1999999999, "19.9亿"},
        {250000000000, "2500.0亿"},
        {INT64_MAX, "92233720368.5亿"},
    };
    for (const auto& c : cases) EXPECT_EQ(CommonTool::ValueToCStr(c.value), c.text) << c.value;
}
