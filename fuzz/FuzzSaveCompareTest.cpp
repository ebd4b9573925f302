// The save target's round-trip comparison: what it must take as the same save and what it must
// report. The shipped "AreaInit" is 6000.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Engine/Resources.h"
#include "FuzzSaveCompare.h"
#include "FuzzSupport.h"
#include "Scripts/Conf/ConfManager.h"

namespace {

// The comparison reads "AreaInit" from the shared registry, so the suite fills it once; teardown
// empties the registry and puts the old resource root back, so tests run later in the same process
// find neither changed.
class SaveCompareTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Must come first: LoadShippedConfiguration replaces the root.
        root = Engine::Resources::Root();
        Fuzz::LoadShippedConfiguration();
    }
    static void TearDownTestSuite()
    {
        Velmora::Conf::ConfManager::Reset();
        Engine::Resources::SetRoot(root);
    }
    static inline std::filesystem::path root;
};

// Both figures are pasted in as raw text, so " 7000" gives the same number as "7000" in different
// bytes.
std::string Save(const std::string& area, const std::string& money = "500")
{
    return R"({"day":1,"eventmgr":{"uselist":[]},"month":9,"school":{"area":)" + area + R"(,"money":)" + money +
           R"(},"year":2})";
}

struct Case {
    const char* what;
    std::string first;
    std::string second;
    bool differs;
};

TEST_F(SaveCompareTest, TakesOnlyTheLandARestoreAdds)
{
    // With 6000 to gain, 100 must come back as 6100: 100 or 12100 is reported. A school already at
    // 6000 gains nothing, so its 12000 is reported too.
    const Case cases[] = {
        {"the same save", Save("7000"), Save("7000"), false},
        {"land below AreaInit, gained once", Save("100"), Save("6100"), false},
        {"land far below 0, gained once", Save("-2147483648"), Save("-2147477648"), false},
        {"other money", Save("7000"), Save("7000", "499"), true},
        {"land gained and other money", Save("100"), Save("6100", "499"), true},
        {"land below AreaInit, not gained", Save("100"), Save("100"), true},
        {"land below AreaInit, gained twice", Save("100"), Save("12100"), true},
        {"land at AreaInit, gained", Save("6000"), Save("12000"), true},
        {"the same values in other bytes", Save("7000"), Save(" 7000"), true},
    };
    for (const Case& c : cases) EXPECT_EQ(!Fuzz::SavedAgainDiffers(c.first, c.second).empty(), c.differs) << c.what;
}

} // namespace
