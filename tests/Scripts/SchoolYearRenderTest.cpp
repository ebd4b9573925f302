#include "Engine/Sdl/Backend.h"
#include "MainRoadFixture.h"
#include "RenderShot.h"

namespace {

// The longest popups of the school year's tests and contests, and a test's scores over their
// notice, drawn headless into PNGs.
class SchoolYearRenderTest : public MainRoadTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        Engine::Sdl::Backend::Start({.audio = false});
        NewSchool();
        DrainEvents();
        stage->TimeManager().Init(5, 3, 10);
    }
    void Shoot(const std::string& name, const std::string& panel) { RenderShot::Shoot("schoolyear", name, {panel}); }
};

TEST_F(SchoolYearRenderTest, ContestAndRewardPopupsAndTheScoresDraw)
{
    Classes({1, 2, 3});
    const int level = Velmora::Conf::ConfManager::Instance().StudentLevels.begin()->first;
    for (const int key : {1, 2, 3})
        ASSERT_TRUE(Students().AppendStudent(key, level, Velmora::Data::StudentSkill::Chinese, 12));
    Post("ContestBegin", {{"id", 1}});
    ASSERT_TRUE(Active("PopupPanel"));
    Shoot("ContestBegin", "PopupPanel");
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));

    Post("ExamineBonus", {{"id", 1}});
    SetMoney(0);
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    Shoot("ExamineBonusMoneyLess", "PopupPanel");
    ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));

    Students().GenerateScore(1, 5);
    Post("Examine", {{"id", 1}});
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    Shoot("ExamineScores", "ScorePanel");
    ASSERT_TRUE(Click("ScorePanel/Body/CloseButton"));
    EXPECT_FALSE(Active("PopupPanel"));
}

// The admissions notice names every university that took a student: the longest list, all of them.
TEST_F(SchoolYearRenderTest, ALongEliteListDraws)
{
    Classes({3});
    Class(3).HTestData().Set(4);
    int n = 0;
    for (const auto& [id, univ] : Velmora::Conf::ConfManager::Instance().StudentUnivs)
        Class(3).HTestData().UnivDict()[id] = ++n;
    Post("HighTestElite");
    ASSERT_TRUE(Active("PopupPanel"));
    Shoot("HighTestElite", "PopupPanel");
}

} // namespace
