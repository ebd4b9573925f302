#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/Log.h"
#include "OtherSDK/LogTool.h"

namespace {

class LogToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::SetLogSink([this](Engine::LogLevel level, std::string_view msg) { lines.emplace_back(level, msg); });
    }
    void TearDown() override { Engine::SetLogSink({}); }

    std::vector<std::pair<Engine::LogLevel, std::string>> lines;
};

} // namespace

TEST_F(LogToolTest, LevelsAndFormats)
{
    using L = Engine::LogLevel;
    LogTool::Norm("plain {0}");
    LogTool::Warn("{0} of {1:F1}", {"item", 2.25});
    LogTool::Error("{{{0}}}", {7});
    const std::vector<std::pair<L, std::string>> expected{
        {L::Norm, "plain {0}"}, {L::Warn, "item of 2.3"}, {L::Error, "{7}"}};
    EXPECT_EQ(lines, expected);
}

TEST_F(LogToolTest, BadFormatLogsWithPlaceholderKept)
{
    struct Case {
        const char* format;
        const char* line;
    } cases[] = {
        {"{0} and {1}", "a and {1}"},
        {"{x}", "{x}"},
        {"open {0", "open {0"},
        {"{0:Q}", "{0:Q}"},
    };
    for (const auto& c : cases) {
        lines.clear();
        EXPECT_NO_THROW(LogTool::Error(c.format, {"a"}));
        ASSERT_FALSE(lines.empty()) << c.format;
        EXPECT_EQ(lines.back(), std::pair(Engine::LogLevel::Error, std::string(c.line))) << c.format;
        // The formatter's own warning comes first.
        EXPECT_EQ(lines.front().first, Engine::LogLevel::Warn) << c.format;
    }
}
