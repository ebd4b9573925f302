/*
 * Checks what the log calls pass to the engine's log sink. The fixture puts a recording sink in
 * place for each test, so a test can compare level and formatted text together, or see that a
 * rejected format wrote nothing.
 */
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
    // The sink captures the fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { Engine::SetLogSink({}); }

    // Texts are stored as strings because the sink receives only a view.
    std::vector<std::pair<Engine::LogLevel, std::string>> lines;
};

} // namespace

TEST_F(LogToolTest, LevelsAndFormats)
{
    using L = Engine::LogLevel;
    LogTool::Norm("plain {0}");
    // 2.25 is exact in binary, so "2.3" shows that a tie rounds up in size.
    LogTool::Warn("{0} of {1:F1}", {"item", 2.25});
    // Doubled braces print one brace each, around the value 7.
    LogTool::Error("{{{0}}}", {7});
    const std::vector<std::pair<L, std::string>> expected{
        {L::Norm, "plain {0}"}, {L::Warn, "item of 2.3"}, {L::Error, "{7}"}};
    EXPECT_EQ(lines, expected);
}

TEST_F(LogToolTest, BadFormatRaisesAndLogsNothing)
{
    using Form = void (*)(std::string_view, LogTool::Args);
    const Form forms[] = {&LogTool::Norm, &LogTool::Warn, &LogTool::Error};
    const char* const formats[] = {
        "{0} and {1}", // beyond the arguments
        "{x}",         // no index
        "{-1}",        // no index
        "open {0",     // unclosed
        "close }",     // a lone closing brace
        "{0:Q}",       // a style no argument has
        "{0:F1}",      // a style the text argument does not suit
    };
    for (const Form form : forms)
        for (const char* format : formats) {
            EXPECT_THROW(form(format, {"a"}), Velmora::Base::FormatError) << format;
            EXPECT_TRUE(lines.empty()) << format;
            // Keeps one failure from making every later format fail too.
            lines.clear();
        }
}
