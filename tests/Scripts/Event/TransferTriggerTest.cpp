#include <algorithm>
#include <limits>
#include <memory>
#include <numeric>

#include "../SchoolLifeFixture.h"
#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Data/EnrollInfo.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/StudentSkill.h"

namespace {

using MainRoadTest::ScriptedRandom;
using Velmora::Conf::ConfManager;
using Velmora::Data::StudentSkill;
using Velmora::Data::TransferType;

// A school whose class 2 was recruited by its own campaign record; the other classes stay
// out of the way (no record, so no target).
class TransferTriggerTest : public SchoolLifeTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        DrainEvents();
        Classes({2});
    }
    // The campaign record of class 2 and the latest campaign's terms.
    void Campaign(int level, int charge, int repute, int school_charge = 5000, int transfer = 0, int school_level = 1)
    {
        const Velmora::Base::Table data = {
            {"ratio", 1.0}, {"charge", charge}, {"spend", 0}, {"level", level}, {"repute", repute}};
        const Velmora::Base::Table table = {
            {"charge", school_charge}, {"transfer", transfer}, {"slevel", school_level}, {"datas", {{"2", data}}}};
        School().EnrollInfo().Init(&table);
    }
    int Target(bool live = false) { return School().EnrollInfo().GradeTarget(2, live); }
    // The grade list's shuffle asks six draws first; they keep the order.
    std::shared_ptr<ScriptedRandom> Script(std::vector<std::int32_t> values)
    {
        auto source = std::make_shared<ScriptedRandom>();
        source->values.assign(6, 0);
        source->values.insert(source->values.end(), values.begin(), values.end());
        return source;
    }
    struct Posted {
        std::string name;
        Velmora::Base::Table args;
        std::map<std::int32_t, std::int32_t> movers;
    };
    std::vector<Posted> Drain()
    {
        std::vector<Posted> out;
        while (auto info = stage->EventManager().RemoveEvent()) {
            Posted p{info->Name(), info->Args(), {}};
            Velmora::Base::HashCodeTool::Decode(Velmora::Base::Find(p.args, "info"), p.movers);
            out.push_back(std::move(p));
        }
        return out;
    }
    static int Sum(const std::map<std::int32_t, std::int32_t>& m)
    {
        return std::accumulate(m.begin(), m.end(), 0, [](int s, const auto& e) { return s + e.second; });
    }
};

TEST_F(TransferTriggerTest, LeaversNeverTakeTheClassBelowItsTarget)
{
    Campaign(1, 5000, 0);
    const int target = Target();
    ASSERT_GT(target, 8);
    Students().AppendStudent(2, 2, StudentSkill::None, target + 2);
    const int plan = School().EnrollInfo().GradePlan(2);
    auto source = Script({plan / 4 - 1});
    Engine::ScopedRandomSource scoped(source);
    WorkOn("FirstTransfer", 3, 8, 10);
    const auto posted = Drain();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "FirstTransferOut");
    EXPECT_EQ(posted[0].args["grade"], 2);
    EXPECT_EQ(posted[0].args["count"], 2);
    EXPECT_EQ(posted[0].movers, (std::map<std::int32_t, std::int32_t>{{2, 2}}));
    EXPECT_EQ(std::count(source->asked.begin(), source->asked.end(), std::pair{plan / 8, plan / 4}), 1);
    EXPECT_FALSE(posted[0].args.contains("charge")) << "the first window owes no tuition";
}

TEST_F(TransferTriggerTest, OnlyStudentsWithoutASkillLeave)
{
    Campaign(1, 5000, 0);
    const int target = Target();
    Students().AppendStudent(2, 3, StudentSkill::Sport, target + 5);
    Engine::ScopedRandomSource scoped(Script({20}));
    WorkOn("FirstTransfer", 3, 8, 10);
    EXPECT_TRUE(Drain().empty());

    // Two plain students: the draws stop once the pool is empty.
    Students().AppendStudent(2, 1, StudentSkill::None, 2);
    Engine::ScopedRandomSource again(Script({20}));
    WorkOn("FirstTransfer", 3, 8, 10);
    const auto posted = Drain();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].movers, (std::map<std::int32_t, std::int32_t>{{1, 2}}));
}

TEST_F(TransferTriggerTest, JoinersFillTheClassUpToItsTargetAndPayChoiceFees)
{
    Campaign(1, 5000, 0);
    const int target = Target();
    ASSERT_GE(target, 24);
    Students().AppendStudent(2, 3, StudentSkill::None, target - 3);
    // a = 5 is cut to the 3 places left; total weight 100 of band [25, 35, 22, 13, 5].
    auto source = Script({5, 0, 30, 99});
    Engine::ScopedRandomSource scoped(source);
    WorkOn("FirstTransfer", 3, 8, 10);
    const auto posted = Drain();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "FirstTransferIn");
    EXPECT_EQ(posted[0].args["count"], 3);
    EXPECT_EQ(posted[0].movers, (std::map<std::int32_t, std::int32_t>{{1, 1}, {2, 1}, {5, 1}}));
    const auto& fees = ConfManager::Instance().SchoolLevels.Get(1)->choose_fees;
    EXPECT_EQ(posted[0].args["fees"], fees.Get(1) + fees.Get(2) + fees.Get(5));
    EXPECT_EQ(source->asked[6], (std::pair{target / 8, target / 4}));
    EXPECT_EQ(source->asked[7], (std::pair{0, 100}));

    // With the band of ratio 1 moved off it (the tables load afresh for each test), no band holds
    // the ratio and the joiners are drawn from the charge's first band.
    const auto& bands = ConfManager::Instance().EnrollRandoms.Get(11);
    ASSERT_EQ(bands.size(), 2u);
    const_cast<Velmora::Conf::EnrollRandom&>(*bands[1]).down_ratio = 2;
    ASSERT_NE(bands[0]->total_weight, 100);
    auto unfit = Script({5});
    Engine::ScopedRandomSource again(unfit);
    WorkOn("FirstTransfer", 3, 8, 10);
    ASSERT_EQ(Drain().size(), 1u);
    EXPECT_EQ(unfit->asked[7], (std::pair{0, bands[0]->total_weight}));
}

// A save taken in the enrolment window with its plan at the 32-bit top: the target wraps to far
// more than any class holds, and the joiners drawn, one draw each, stop at the class's room.
TEST_F(TransferTriggerTest, JoinersAreDrawnNoFurtherThanTheRoomTheClassHasLeft)
{
    const Velmora::Base::Table data = {{"ratio", 1.0}, {"charge", 5000}, {"spend", 0}, {"level", 1}, {"repute", 0}};
    const Velmora::Base::Table table = {{"charge", 5000},
                                        {"flag", true},
                                        {"pcount", std::numeric_limits<std::int32_t>::max()},
                                        {"datas", {{"1", data}, {"2", data}}}};
    School().EnrollInfo().Init(&table);
    ASSERT_GT(Target(), Velmora::Data::SavedForm::kMaxCount) << "the wrapped target";
    Students().AppendStudent(2, 2, StudentSkill::None, 10);
    const int room = Class(2).Room();
    // Counted, not kept: the draws once ran into the hundreds of millions.
    struct CountedRandom : Engine::IRandomSource {
        std::int64_t draws = 0;
        std::int32_t Range(std::int32_t min, std::int32_t) override
        {
            ++draws;
            return min;
        }
        float Range(float min, float) override { return min; }
    };
    auto source = std::make_shared<CountedRandom>();
    Engine::ScopedRandomSource scoped(source);
    WorkOn("FirstTransfer", 3, 8, 10);
    const auto posted = Drain();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].args["count"], room);
    EXPECT_EQ(source->draws, 6 + 1 + room) << "the grade list's shuffle, the count, then one per joiner";
}

TEST_F(TransferTriggerTest, SecondWindowOwesAShareOfTheTuitionPerMover)
{
    // Ratios 100 for level 1 and 50 for level 5: 3 x 100 / 200 = 1 and 3 x 50 / 200 = 0.
    Campaign(1, 3, 0, 3);
    const int target = Target(true);
    Students().AppendStudent(2, 1, StudentSkill::None, target);
    Students().AppendStudent(2, 5, StudentSkill::None, 2);
    const int plan = School().EnrollInfo().GradePlan(2);
    // Only levels 1 and 5 are drawn from, weights 25 and 5.
    Engine::ScopedRandomSource scoped(Script({plan / 8, 0, 29}));
    WorkOn("SecondTransfer", 3, 2, 10);
    const auto posted = Drain();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "SecondTransferOut");
    EXPECT_EQ(posted[0].movers, (std::map<std::int32_t, std::int32_t>{{1, 1}, {5, 1}}));
    EXPECT_EQ(posted[0].args["charge"], 1);
}

TEST_F(TransferTriggerTest, TheReasonNamesWhatChangedSinceTheClassWasRecruited)
{
    struct Case {
        int level, charge;
        bool join;
        int expected;
        // The level of the latest campaign.
        int school_level = 1;
    };
    // The latest campaign charges 5000, and the school holds more students than its buildings
    // take, which only a leaving can name.
    const Case cases[] = {{2, 5000, false, TransferType::Level},    {1, 4000, false, TransferType::Charge},
                          {1, 5000, false, TransferType::Hardware}, {1, 5000, true, TransferType::Level, 2},
                          {1, 6000, true, TransferType::Charge},    {1, 5000, true, TransferType::None}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.expected);
        Campaign(c.level, c.charge, 0, 5000, 0, c.school_level);
        const int target = Target();
        Students().RemoveStudent(2, 2, StudentSkill::None, Students().GradeLevelCount(2, 2, true));
        const int over = std::max(target, School().HardwareInfo().StudentCapacity()) + 3;
        Students().AppendStudent(2, 2, StudentSkill::None, c.join ? target - 3 : over);
        if (!c.join) {
            ASSERT_LT(School().HardwareInfo().StudentCapacity(), Students().TotalCount1());
        }
        Engine::ScopedRandomSource scoped(Script({100}));
        WorkOn("FirstTransfer", 3, 8, 10);
        const auto posted = Drain();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].name, c.join ? "FirstTransferIn" : "FirstTransferOut");
        EXPECT_EQ(posted[0].args["reason"], c.expected);
    }
}

TEST_F(TransferTriggerTest, NothingMovesDuringTheCooldownOrOnAPointDate)
{
    Campaign(1, 5000, 0, 5000, 3);
    Students().AppendStudent(2, 2, StudentSkill::None, Target() + 10);
    WorkOn("FirstTransfer", 3, 8, 10);
    EXPECT_TRUE(Drain().empty()) << "cooldown running";
    for (int day = 0; day < 3; ++day) School().EnrollInfo().Dayhandle();
    ASSERT_TRUE(School().EnrollInfo().TransferState());

    // 7 June carries the national examination's start.
    WorkOn("FirstTransfer", 3, 6, 7);
    EXPECT_TRUE(Drain().empty()) << "a point date";
    Engine::ScopedRandomSource scoped(Script({100}));
    WorkOn("FirstTransfer", 3, 6, 8);
    EXPECT_EQ(Drain().size(), 1u);
}

TEST_F(TransferTriggerTest, AClassWithoutItsCampaignRecordOrAtItsTargetStaysAsItIs)
{
    Campaign(1, 5000, 0);
    Students().AppendStudent(2, 2, StudentSkill::None, Target());
    WorkOn("FirstTransfer", 3, 8, 10);
    EXPECT_TRUE(Drain().empty()) << "at its target";

    const Velmora::Base::Table no_record = {{"charge", 5000}};
    School().EnrollInfo().Init(&no_record);
    Students().AppendStudent(2, 2, StudentSkill::None, 50);
    WorkOn("FirstTransfer", 3, 8, 10);
    EXPECT_TRUE(Drain().empty()) << "no record";
}

} // namespace
