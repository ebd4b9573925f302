/*
 * Checks which examination events are posted on which dates, and what has to be true of the class
 * of grade 3 for each step. Fire sets the clock to a date of year 2, lets the event producer work
 * once and returns the examination events left in the queue, in order. No popup is answered
 * between calls, so a test moves the class on itself with HighTestBegin and HighTestEnd.
 */
#include "../ExamFixture.h"
#include "Scripts/EventProducer.h"
#include "Scripts/TimeManager.h"

namespace {

class HighTestTriggerTest : public ExamTest::ExamStage {
protected:
    void SetUp() override
    {
        ExamStage::SetUp();
        // Scores at the bottom of every range: nobody is top scorer unless a test says so.
        scripted = std::make_shared<MainRoadTest::ScriptedRandom>();
        random = std::make_unique<Engine::ScopedRandomSource>(scripted);
    }
    // The examination events that the registry posts on a date of year 2.
    std::vector<std::string> Fire(int month, int day)
    {
        stage->TimeManager().Init(2, month, day);
        stage->EventProducer().Work();
        static const std::set<std::string> family = {"HighTestBegin",  "HighTestEnd",   "HighTestScore",
                                                     "HighTestResult", "HighTestFirst", "HighTestElite",
                                                     "OrganBonus",     "HighTestBonus", "HighTestSpread"};
        std::vector<std::string> names;
        // Other triggers may post on the same dates; the filter drops their events but keeps the
        // order of the rest.
        for (const auto& name : DrainEvents())
            if (family.count(name)) names.push_back(name);
        return names;
    }
    using Names = std::vector<std::string>;

    std::shared_ptr<MainRoadTest::ScriptedRandom> scripted;
    // Declared after scripted and therefore destroyed before it.
    std::unique_ptr<Engine::ScopedRandomSource> random;
};

TEST_F(HighTestTriggerTest, WithoutAFinalClassOnlyTheBeginNoticeIsPosted)
{
    Classes({2, 1});
    // The begin notice does not depend on a final class; the three later steps do.
    EXPECT_EQ(Fire(6, 7), Names{"HighTestBegin"}) << "the point date's own gate must not hold the step";
    EXPECT_EQ(Fire(6, 9), Names{});
    EXPECT_EQ(Fire(6, 25), Names{});
    EXPECT_EQ(Fire(7, 15), Names{});
}

TEST_F(HighTestTriggerTest, TheEndIsPostedOnceTheExaminationIsUnderWayAndNotAgainWhenOver)
{
    Classes({3});
    Class(3).HighTestBegin();
    EXPECT_EQ(Fire(6, 9), Names{"HighTestEnd"});
    Class(3).HighTestEnd();
    EXPECT_EQ(Fire(6, 9), Names{}) << "a second end date in the same year";
}

TEST_F(HighTestTriggerTest, TheScoreStepGradesTheClassAndAnnouncesATopScorerFirst)
{
    Classes({3});
    AddStudents(3, 1, 12);
    Class(3).HighTestEnd();
    EXPECT_EQ(Fire(6, 25), Names{"HighTestScore"}) << "the step also works on a class whose examination is over";
    const auto& htest = Class(3).HTestData();
    EXPECT_EQ(htest.Year(), 2);
    // Twelve students were graded, yet the rank holds only ten scores.
    EXPECT_EQ(htest.ScoreRank().size(), 10u);
    EXPECT_FALSE(htest.First());

    // The model keeps the flag across a new grading, as a real top scorer leaves it.
    Class(3).HTestData().SetFirst(true);
    EXPECT_EQ(Fire(6, 25), (Names{"HighTestFirst", "HighTestScore"}));
}

TEST_F(HighTestTriggerTest, TheResultStepPostsTheEliteListOnlyWhenSomebodyWasPlaced)
{
    Classes({3});
    Class(3).HTestData().Set(2);
    EXPECT_EQ(Fire(7, 15), (Names{"HighTestResult", "OrganBonus", "HighTestBonus", "HighTestSpread"}));

    // Two admissions and very large quality points ensure a placement; the posting above was made
    // without them and had no elite list.
    const int level = Velmora::Conf::ConfManager::Instance().StudentUniv2s.begin()->first;
    Class(3).HTestData().AdmitDict().set(level, 2);
    Class(3).SetQualtPoint(1.0e6f);
    EXPECT_EQ(Fire(7, 15), (Names{"HighTestElite", "HighTestResult", "OrganBonus", "HighTestBonus", "HighTestSpread"}));
}

} // namespace
