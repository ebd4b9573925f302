#include "Scripts/Event/TeachTrigger.h"
#include "../CourseFixture.h"

namespace {

using MainRoadTest::ScriptedRandom;
using Velmora::Base::Table;
using Velmora::Data::StudentSkill;

// Shipped levels: 2 普通 (up_limit 600), 3 中等 (up_limit 750, down_limit -100), 4 优等 (down_limit -130).
class TeachTriggerTest : public MainRoadTest::CourseStageTest {
protected:
    void SetUp() override
    {
        CourseStageTest::SetUp();
        trigger = std::make_unique<Velmora::Event::FirstTeachTrigger>(School(), stage->EventManager());
    }
    // The one queued event with its moves; nothing else queued.
    std::pair<std::string, Table> Posted()
    {
        auto info = stage->EventManager().RemoveEvent();
        if (!info) return {};
        EXPECT_FALSE(stage->EventManager().RemoveEvent()) << "one event";
        const Velmora::Base::Value* moves = Velmora::Base::Find(info->Args(), "info");
        return {info->Name(), moves ? *moves : Table()};
    }
    static Table Move(int grade, int level, int skill, int count)
    {
        return {{"grade", grade}, {"level", level}, {"skill", skill}, {"count", count}};
    }
    std::unique_ptr<Velmora::Event::TeachTrigger> trigger;
};

TEST_F(TeachTriggerTest, OneSkilledStudentADayFromTheFirstQualifyingClassDrawnByLevelWeight)
{
    Classes({1, 2});
    for (int key : {1, 2}) {
        Class(key).AppendStudent(2, StudentSkill::None, 5);
        Class(key).AppendStudent(3, StudentSkill::None, 5);
        Class(key).UpdSkillPoint(1, 12.0f);
    }
    auto script = std::make_shared<ScriptedRandom>();
    script->values = {25};
    Engine::ScopedRandomSource scope(script);

    ASSERT_TRUE(trigger->CalcSkillGrow());
    // Levels 2 and 3 hold skill 1 in their bands (weights 25 and 30); 25 passes level 2.
    EXPECT_EQ(script->asked, (std::vector<std::pair<int, int>>{{0, 55}}));
    EXPECT_EQ(Class(1).GetLevelSkill(3, StudentSkill::Chinese), 1);
    EXPECT_EQ(Class(1).GetLevelSkill(3, StudentSkill::None), 4);
    EXPECT_FLOAT_EQ(Class(1).GetSkillPoint(1), 0.0f);
    EXPECT_EQ(Class(2).GetSkillCount(StudentSkill::Chinese), 0) << "only the first class gains that day";
    EXPECT_FLOAT_EQ(Class(2).GetSkillPoint(1), 12.0f);
    EXPECT_TRUE(Posted().first.empty()) << "the skill step posts nothing";
}

TEST_F(TeachTriggerTest, SkillsAtTheirCountLimitOrWithoutACandidateLevelAreSkipped)
{
    Classes({1, 2, 3});
    // Skill 1 has its 6 skilled students already, so its points keep growing; skill 2 goes instead.
    Class(1).AppendStudent(3, StudentSkill::None, 2);
    Class(1).AppendStudent(3, StudentSkill::Chinese, 6);
    Class(1).UpdSkillPoint(1, 20.0f);
    Class(1).UpdSkillPoint(2, 12.0f);
    // Level 1's band starts at skill 10, so its students never take skill 1: no weight.
    Class(2).AppendStudent(1, StudentSkill::None, 5);
    Class(2).UpdSkillPoint(1, 12.0f);
    // A class past its national examination is not examined.
    Class(3).AppendStudent(3, StudentSkill::None, 5);
    Class(3).UpdSkillPoint(4, 12.0f);
    Class(3).HighTestEnd();

    ASSERT_TRUE(trigger->CalcSkillGrow());
    EXPECT_FLOAT_EQ(Class(1).GetSkillPoint(1), 20.0f);
    EXPECT_EQ(Class(1).GetSkillCount(StudentSkill::Math), 1);

    EXPECT_FALSE(trigger->CalcSkillGrow());
    EXPECT_FLOAT_EQ(Class(2).GetSkillPoint(1), 12.0f);
    EXPECT_EQ(Class(2).GetSkillCount(StudentSkill::Chinese), 0);
    EXPECT_FLOAT_EQ(Class(3).GetSkillPoint(4), 12.0f);
}

TEST_F(TeachTriggerTest, RisersAreTakenSkillBySkillAndBeatFallers)
{
    Classes({1});
    Velmora::Data::GradeInfo& c = Class(1);
    c.AppendStudent(3, StudentSkill::None, 5);
    c.AppendStudent(3, StudentSkill::English, 2);
    c.UseStudyPoint(3, -6.0f * 750.0f); // 6 risers
    c.AppendStudent(4, StudentSkill::None, 3);
    c.UseStudyPoint(4, 130.0f); // 1 faller
    ASSERT_TRUE(trigger->CalcStudyGrow());
    auto [name, moves] = Posted();
    EXPECT_EQ(name, "StudyUpWork");
    EXPECT_EQ(moves, Table::array({Move(1, 3, 0, 5), Move(1, 3, 3, 1)}));
    EXPECT_FLOAT_EQ(c.GetUnuseStudy(3), 4500.0f) << "the trigger spends nothing";

    // Without risers the fallers are posted.
    c.UseStudyPoint(3, 4500.0f);
    ASSERT_TRUE(trigger->CalcStudyGrow());
    std::tie(name, moves) = Posted();
    EXPECT_EQ(name, "StudyDownWork");
    EXPECT_EQ(moves, Table::array({Move(1, 4, 0, 1)}));
}

TEST_F(TeachTriggerTest, LevelsWhoseStudentsCannotMoveProduceNothing)
{
    Classes({1, 3});
    // Dance and acting skilled students never move, nor do those of a skill outside the
    // enumeration (from an altered save).
    Class(1).AppendStudent(3, StudentSkill::Dance, 2);
    Class(1).AppendStudent(3, StudentSkill::Act, 2);
    Class(1).AppendStudent(3, static_cast<StudentSkill>(-1), 2);
    Class(1).AppendStudent(3, static_cast<StudentSkill>(99), 2);
    Class(1).UseStudyPoint(3, -6000.0f);
    // A class past its examination is not examined.
    Class(3).AppendStudent(2, StudentSkill::None, 5);
    Class(3).UseStudyPoint(2, -1200.0f);
    Class(3).HighTestEnd();
    // A row whose limit is 0 gives no count: that direction of the row is never taken.
    auto& levels = Velmora::Conf::ConfManager::Instance().StudentLevels;
    Table row = {{"level", 2},           {"name", "普通"},  {"skill_weight", 25}, {"skill_down", 1},
                 {"skill_up", 15},       {"down_next", 1},  {"up_next", 3},       {"study_rate", 85},
                 {"study_balance", 0.3}, {"down_limit", 0}, {"up_limit", 0}};
    levels.set(2, std::make_shared<const Velmora::Conf::StudentLevel>(row));
    Class(1).AppendStudent(2, StudentSkill::None, 5);
    Class(1).UseStudyPoint(2, -50.0f);
    EXPECT_FALSE(trigger->CalcStudyGrow());
    EXPECT_TRUE(Posted().first.empty());
}

TEST_F(TeachTriggerTest, TheLevelStepRunsOnlyOnTheStudyDayAfterTheSkillStep)
{
    Classes({1});
    Class(1).AppendStudent(3, StudentSkill::None, 2);
    Class(1).UseStudyPoint(3, -750.0f);
    const int study_day = Velmora::Conf::ConfManager::Instance().SchoolParam("StudyUpDay");
    trigger->SetIsWork(true);

    Class(1).UpdSkillPoint(3, 12.0f);
    stage->TimeManager().Init(1, 10, study_day - 1);
    trigger->Work();
    EXPECT_EQ(Class(1).GetSkillCount(StudentSkill::English), 1);
    EXPECT_TRUE(Posted().first.empty());

    // The student who gains a skill on the study day moves under it.
    Class(1).UpdSkillPoint(3, 12.0f);
    stage->TimeManager().Init(1, 10, study_day);
    trigger->Work();
    EXPECT_EQ(Class(1).GetSkillCount(StudentSkill::English), 2);
    const auto [name, moves] = Posted();
    EXPECT_EQ(name, "StudyUpWork");
    EXPECT_EQ(moves, Table::array({Move(1, 3, 3, 1)}));
}

TEST_F(TeachTriggerTest, TermsAnnounceTheirEndsAndTheSecondClosesOnlyAnOpenTerm)
{
    Velmora::Event::SecondTeachTrigger second(School(), stage->EventManager());
    struct Case {
        Velmora::Event::TeachTrigger* trigger;
        bool teach;
        std::vector<std::string> posted;
    };
    const Case cases[] = {
        {trigger.get(), false, {"FirstTeachStart", "FirstTeachStop"}},
        {trigger.get(), true, {"FirstTeachStart", "FirstTeachStop"}},
        {&second, true, {"SecondTeachStart", "SecondTeachStop"}},
        {&second, false, {"SecondTeachStart"}},
    };
    for (const Case& c : cases) {
        c.trigger->Start();
        if (c.teach) School().TeachStart(false);
        else School().TeachStop();
        c.trigger->Stop();
        EXPECT_EQ(DrainEvents(), c.posted);
    }
}

} // namespace
