/*
 * Checks the region code, the replaceable clock, the version and the installation's identifier
 * against the real process environment and settings files on disk. Each locale row sets three
 * variables and puts them back before the next row. The clock is swapped for the whole process, so
 * its test hands the real one back. The identifier test reopens settings databases to show that
 * the identifier belongs to the file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "Engine/Device.h"
#include "Engine/Settings.h"

namespace {

// Sets locale variables for one test and restores them after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The old value is copied before the change, because setenv may invalidate the pointer
        // getenv returned. A variable that was unset leaves old_ empty, so the destructor unsets
        // it again.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the test passes literals.
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(Device, RegionFromLocale)
{
    // A null leaves that variable unset. Row four expects LC_ALL to win over LANG, and row five
    // expects LC_MESSAGES to.
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* region;
    } cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", "CN"}, {nullptr, nullptr, "en_us", "US"},
        {nullptr, nullptr, "de_AT@euro", "AT"},  {"ja_JP", nullptr, "zh_CN", "JP"},
        {nullptr, "zh_TW.UTF-8", "zh_CN", "TW"}, {nullptr, nullptr, "C.UTF-8", ""},
        {nullptr, nullptr, "POSIX", ""},         {nullptr, nullptr, "es_419", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        EXPECT_EQ(Engine::Device::RegionCode(), c.region) << (c.lang ? c.lang : "-");
    }
}

TEST(Device, ClockCanBeReplacedAndRestored)
{
    using Engine::Device::Clock;
    // 24 * 365 + 12 hours is 365 days and a half; 1970 has no leap day, so this is noon on 1
    // January 1971.
    Engine::Device::SetClock([] { return Clock::time_point{} + std::chrono::hours(24 * 365 + 12); });
    const std::tm utc = Engine::Device::UtcTime();
    EXPECT_EQ((std::tuple{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour}), (std::tuple{1971, 1, 1, 12}));
    // An empty function brings the real clock back, which the two surrounding reads then bracket.
    Engine::Device::SetClock({});
    const Clock::time_point before = Clock::now();
    const Clock::time_point now = Engine::Device::Now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, Clock::now());
}

TEST(Device, VersionIsDotted)
{
    EXPECT_EQ(Engine::Device::AppVersion(), "0.1.0");
    EXPECT_FALSE(Engine::Device::PackageName().empty());
}

TEST(Device, UniqueIdentifierIsStableForTheInstallation)
{
    const auto dir = std::filesystem::temp_directory_path() / ("velmora-device-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Engine::Settings::Open(dir / "a.db");
    const std::string ident = Engine::Device::UniqueIdentifier();
    EXPECT_EQ(ident.size(), 32u);
    EXPECT_EQ(ident.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Engine::Device::UniqueIdentifier(), ident);
    Engine::Settings::Open(dir / "a.db");
    EXPECT_EQ(Engine::Device::UniqueIdentifier(), ident);
    // Another installation draws another identifier.
    Engine::Settings::Open(dir / "b.db");
    EXPECT_NE(Engine::Device::UniqueIdentifier(), ident);
    std::filesystem::remove_all(dir);
}
