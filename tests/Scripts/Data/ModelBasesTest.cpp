/*
 * Checks how model objects work with their school: day and month hooks, listeners on its money
 * event, and loading from a saved table. A probe joins the school through its base constructor and
 * appends to a log owned by the fixture, so the order of calls is compared as a plain list. The
 * load tests go through the school's Init and read the values back.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "Scripts/Data/CommonInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/TeacherInfo.h"

using namespace Velmora::Data;
using Velmora::Base::Table;

namespace {

// A hooked model object that writes its hooks into a shared log.
class Probe : public CommonInfo {
public:
    Probe(SchoolInfo& school, std::string name, std::vector<std::string>& log)
        : CommonInfo(school), name_(std::move(name)), log_(log)
    {}
    void Dayhandle() override { log_.push_back(name_ + " day"); }
    void MonthHandle() override { log_.push_back(name_ + " month"); }
    void Init() override {}
    void Init(const Table*) override {}
    void Pack(Velmora::Base::JsonWriter& out) const override
    {
        out.OpenObject();
        out.CloseObject();
    }

private:
    std::string name_;
    // Held by reference, so the log must outlive the probe.
    std::vector<std::string>& log_;
};

class ModelBasesTest : public ModelTest::ModelTestBase {
protected:
    SchoolInfo school{clock};
    std::vector<std::string> log;
};

TEST_F(ModelBasesTest, HooksRunInConstructionOrderAndMonthsBeforeDays)
{
    Probe a(school, "A", log);
    {
        Probe b(school, "B", log);
        // From 31 July one step crosses into August, raising both month and day hooks; the next
        // step, to 2 August, raises the day hook alone.
        clock.Set(1, 7, 31);
        clock.NextDay();
        EXPECT_EQ(log, (std::vector<std::string>{"A month", "B month", "A day", "B day"}));
    }
    // An object that left the school is no longer called.
    log.clear();
    clock.NextDay();
    EXPECT_EQ(log, std::vector<std::string>{"A day"});
}

TEST_F(ModelBasesTest, ListenersRunOncePerSubscriptionAndUnsubscribeTakesTheLastOne)
{
    // Only the address matters: both subscriptions share it as their key, so Remove has two
    // candidates and drops one.
    const int owner = 0;
    std::vector<std::string> calls;
    school.OnMoneyChange.Add([&](std::int64_t) { calls.push_back("first"); }, &owner);
    school.OnMoneyChange.Add([&](std::int64_t) { calls.push_back("second"); }, &owner);
    school.IncreaseMoney(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    school.OnMoneyChange.Remove(&owner);
    school.IncreaseMoney(5);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST_F(ModelBasesTest, StoredTextsLoadLikeTheValuesTheyHold)
{
    // Letter case and surrounding blanks don't matter: "FALSE" loads as false and " 7 " as 7.
    const Table table = Table::parse(R"({"name":"校","guide":"true","check":"FALSE","area":"12","repute":" 7 "})");
    school.Init(&table);
    EXPECT_TRUE(school.Guide());
    EXPECT_FALSE(school.Check());
    EXPECT_EQ(school.Area(), 12);
    EXPECT_EQ(school.Repute(), 7);

    // A null value throws, although a missing area loads without error.
    for (const char* bad :
         {R"({"name":"校","guide":"yes"})", R"({"name":"校","area":"1.5"})", R"({"name":"校","area":null})"}) {
        const Table broken = Table::parse(bad);
        EXPECT_THROW(school.Init(&broken), Velmora::Base::ValueError) << bad;
    }
}

TEST_F(ModelBasesTest, LoadingWithoutAKeyGivesTheResetValueNotTheNewGameValue)
{
    // Starts with three teachers, so the final 0 shows that loading cleared them.
    school.Init("学校", false);
    ASSERT_EQ(school.TeacherInfo().TotalCount(), 3);
    // A saved school always has its name.
    const Table table = {{"name", "校"}};
    school.Init(&table);
    EXPECT_EQ(school.TeacherInfo().TotalCount(), 0);
}

} // namespace
