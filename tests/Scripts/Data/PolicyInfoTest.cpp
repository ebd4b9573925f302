#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "Scripts/Data/CorporInfo.h"
#include "Scripts/Data/PolicyInfo.h"
#include "Scripts/Data/SchoolInfo.h"

using namespace Velmora::Data;
using Velmora::Base::Table;

namespace {

using Dict = std::map<std::int32_t, std::int32_t>;

// The fixture's policies: 1 the hidden default of kind 1 (no end), 2 a visible one of kind 1 for
// 30 days, 3 of kind 2; 7, 10005 and 20007 carry effect 500 worth 1, 2 and 4.
class PolicyInfoTest : public ModelTest::ModelTestBase {
protected:
    SchoolInfo school{clock};
    PolicyInfo& policy = school.PolicyInfo();
};

TEST_F(PolicyInfoTest, ANewGameHasOnlyTheHiddenDefaults)
{
    policy.Init();
    EXPECT_EQ(policy.PolicyDict(), (Dict{{1, 0}}));
    ASSERT_NE(policy.GetUnShow(2), nullptr);
    EXPECT_EQ(policy.GetUnShow(2)->id, 1);
    EXPECT_EQ(policy.GetUnShow(3), nullptr);
}

TEST_F(PolicyInfoTest, AChosenPolicyReplacesTheDefaultUntilCancelledOrRunOut)
{
    policy.Init();
    policy.SetPolicy(2, 30);
    EXPECT_EQ(policy.PolicyDict(), (Dict{{2, 30}}));
    policy.DelPolicy(2);
    EXPECT_EQ(policy.PolicyDict(), (Dict{{1, 0}}));

    std::vector<std::int32_t> stopped;
    int refreshed = 0;
    policy.OnPolicyStop.Add([&](std::int32_t id) { stopped.push_back(id); });
    policy.OnDataRefresh.Add([&] { ++refreshed; });
    policy.SetPolicy(2, 30);
    clock.Days(29);
    EXPECT_EQ(policy.GetPolicy(2), 1);
    EXPECT_TRUE(stopped.empty());
    clock.NextDay();
    // Running out does not bring the default back.
    EXPECT_TRUE(policy.PolicyDict().empty());
    EXPECT_EQ(stopped, std::vector<std::int32_t>{2});
    EXPECT_EQ(refreshed, 30);
    clock.NextDay();
    EXPECT_EQ(refreshed, 30);

    // Without an end a policy never stops; cancelling the only default puts nothing back.
    policy.SetPolicy(7, 0);
    clock.Days(5);
    EXPECT_TRUE(policy.HasExist(7));
    policy.Init();
    policy.DelPolicy(1);
    EXPECT_TRUE(policy.PolicyDict().empty());
}

TEST_F(PolicyInfoTest, GradePoliciesActOnTheirClassOnly)
{
    policy.SetPolicy(10005, 0);
    policy.SetPolicy(20007, 0);
    EXPECT_FLOAT_EQ(policy.GetEffect(1, 500), 2.0f);
    EXPECT_FLOAT_EQ(policy.GetEffect(2, 500), 4.0f);
    policy.SetPolicy(7, 0);
    EXPECT_FLOAT_EQ(policy.GetEffect(3, 500), 1.0f);
    EXPECT_FLOAT_EQ(policy.GetEffect(1, 500), 3.0f);
}

TEST_F(PolicyInfoTest, LoadingDropsPoliciesWithoutARow)
{
    Table saved = Table::object();
    saved["policy"] = Table{{"5", "10"}, {"3", "10"}, {"999", "3"}};
    policy.Init(&saved);
    EXPECT_EQ(policy.PolicyDict(), (Dict{{3, 10}}));
    EXPECT_EQ(policy.PackTable()["policy"], (Table{{"3", "10"}}));
    // A school table without "policy" loads no policy at all, not the new-game defaults.
    policy.Init(nullptr);
    EXPECT_TRUE(policy.PolicyDict().empty());
}

TEST_F(PolicyInfoTest, ClubsCountOnceAndUnknownClubsAddNothing)
{
    CorporInfo& clubs = school.CorporInfo();
    clubs.AddCorpor(1);
    clubs.AddCorpor(1);
    EXPECT_FLOAT_EQ(clubs.GetEffect(2), 0.1f);
    Table saved = clubs.PackTable();
    saved["corpor"]["44"] = "0";
    clubs.Init(&saved);
    EXPECT_TRUE(clubs.HasExist(44));
    EXPECT_FLOAT_EQ(clubs.GetEffect(2), 0.1f);
    clubs.DelCorpor(1);
    clubs.DelCorpor(1);
    EXPECT_FLOAT_EQ(clubs.GetEffect(2), 0.0f);
}

} // namespace
