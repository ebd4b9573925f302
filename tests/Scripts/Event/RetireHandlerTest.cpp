/*
 * Plays the yearly TeacherRetire trigger and its popups against a new school's staff. AddRetirees
 * plants teachers who are due, then a test either empties the queue through Retire to compare the
 * raw events, or calls RetireAndShow and presses the popup's buttons. TeacherRecom offers come
 * first and may add successors; the single TeacherRetire notice follows, and the retirees leave
 * only when it closes. Emptying the queue therefore retires nobody, and teachers added earlier in
 * a test are counted again by the next run.
 */
#include "../SchoolLifeFixture.h"
#include "Scripts/Data/TeacherInfo.h"

namespace {

using Velmora::Conf::ConfManager;

// The trigger's events shown by the stage. A new school's first teachers are all younger than
// any retirement age, so the retirees are the ones a test adds.
class RetireHandlerTest : public SchoolLifeTest::StageTest {
protected:
    // Used both for the ages AddRetirees plants and for the date the trigger runs on; the two must
    // agree, or the planted teachers would not be due.
    static constexpr int kYear = 1;

    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        // Events left over from founding the school would otherwise turn up in Retire's result or
        // be shown before the trigger's own.
        DrainEvents();
    }
    Velmora::Data::TeacherInfo& Teachers() { return School().TeacherInfo(); }
    static const Velmora::Conf::TeacherLevel& Level(int level)
    {
        return *ConfManager::Instance().TeacherLevels.Get(level);
    }
    // count teachers of level and subject who reach their retirement age this year.
    void AddRetirees(int level, int subject, int count)
    {
        // With a retirement age of 60 the third argument runs -59, -60, -61: the first teacher is
        // exactly 60 in year 1 and each further one is a year older, so all are due.
        for (int i = 0; i < count; ++i) Teachers().AppendTeacher(level, subject, kYear - Level(level).retire_age - i);
    }
    // The trigger's events in order, with their arguments, emptying the queue.
    std::vector<std::string> Retire()
    {
        WorkOn("TeacherRetire", kYear, 8, 31);
        std::vector<std::string> out;
        while (auto info = stage->EventManager().RemoveEvent()) out.push_back(info->Name() + info->Args().dump());
        return out;
    }
    // Runs the trigger and lets the stage show its first event.
    void RetireAndShow()
    {
        WorkOn("TeacherRetire", kYear, 8, 31);
        driver.StepFrames(1);
        ASSERT_TRUE(Active("PopupPanel"));
    }
    std::string Shown()
    {
        // The name is empty while no event is being handled, which lets the tests compare it at
        // any moment without a null check.
        return stage->EventManager().HandleEvent() ? stage->EventManager().HandleEvent()->Name() : "";
    }
};

TEST_F(RetireHandlerTest, TheTriggerPostsOffersLevelByLevelThenOneNotice)
{
    EXPECT_EQ(Retire(), std::vector<std::string>{}) << "a year without retirees posts nothing";

    AddRetirees(1, 2, 2);
    EXPECT_EQ(Retire(), std::vector<std::string>{R"(TeacherRetire{"count":2})"}) << "level 1 recommends nobody";

    AddRetirees(3, 1, 1);
    AddRetirees(4, 2, 2);
    AddRetirees(4, 5, 1);
    // Offers run from the higher level down, and "info" maps each subject to its number of
    // retirees, written as text. The notice counts 2 + 1 + 3 = 6, because the two of level 1 from
    // the run above are still employed.
    const std::vector<std::string> expected = {
        R"(TeacherRecom{"count":3,"info":{"2":"2","5":"1"},"level":4})",
        R"(TeacherRecom{"count":1,"info":{"1":"1"},"level":3})",
        R"(TeacherRetire{"count":6})",
    };
    EXPECT_EQ(Retire(), expected);
}

TEST_F(RetireHandlerTest, TakingTheOfferHiresOneFreeSuccessorPerRetireeEachWithItsOwnAge)
{
    AddRetirees(3, 1, 2);
    AddRetirees(3, 4, 1);
    const Velmora::Conf::TeacherLevel& successor = Level(Level(3).recom_level);
    // Counted beforehand, since the new school may already employ teachers of this level; the
    // checks below look only at the increase.
    const int first = Teachers().SubjectLevelCount(1, successor.level);
    const int second = Teachers().SubjectLevelCount(4, successor.level);
    const std::int64_t money = School().Money();

    auto script = std::make_shared<MainRoadTest::ScriptedRandom>();
    Engine::ScopedRandomSource scope(script);
    RetireAndShow();
    ASSERT_EQ(Shown(), "TeacherRecom");
    const std::string content = Content();
    EXPECT_NE(content.find("3名" + Level(3).name), std::string::npos) << content;
    EXPECT_NE(content.find(successor.name), std::string::npos) << content;
    EXPECT_FALSE(Active("PopupPanel/Dialog/Middle"));
    // Set just before the press, so that the hiring draws these values: the first two go to
    // subject 1's successors and the third, max_age, to subject 4's.
    script->values = {successor.min_age + 1, successor.min_age + 5, successor.max_age};
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));

    EXPECT_EQ(Teachers().SubjectLevelCount(1, successor.level), first + 2);
    EXPECT_EQ(Teachers().SubjectLevelCount(4, successor.level), second + 1);
    EXPECT_EQ(Teachers().GetTeacherAgeO(successor.level, 4), successor.max_age);
    EXPECT_EQ(School().Money(), money) << "successors come free";
    EXPECT_EQ(Teachers().RetireLCount(3), 3) << "nobody leaves before the notice closes";
}

TEST_F(RetireHandlerTest, TheNoticeRetiresByPressOrByItselfAlsoAfterADeclinedOffer)
{
    for (const bool press : {true, false}) {
        SCOPED_TRACE(press ? "Middle" : "automatic close");
        if (!press) {
            // A fresh game: the first one's later events are still queued.
            TearDown();
            SetUp();
        }
        AddRetirees(5, 1, 1);
        AddRetirees(4, 3, 2);
        const int before = Teachers().TotalCount();
        RetireAndShow();
        ASSERT_EQ(Shown(), "TeacherRecom");
        ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
        EXPECT_EQ(Teachers().TotalCount(), before) << "declining hires nobody";
        // Level 4 may bring an offer of its own after the one declined above, so each further
        // offer is declined until the notice shows. The bound of 20 frames turns a missing notice
        // into a failure instead of an endless loop.
        for (int i = 0; i < 20 && Shown() != "TeacherRetire"; ++i) {
            if (Shown() == "TeacherRecom") {
                ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
            }
            driver.StepFrames(1);
        }
        ASSERT_EQ(Shown(), "TeacherRetire");
        const std::string content = Content();
        EXPECT_NE(content.find("共有3名"), std::string::npos) << content;
        EXPECT_NE(content.find(Level(5).name + "1人"), std::string::npos) << content;
        EXPECT_NE(content.find(Level(4).name + "2人"), std::string::npos) << content;
        if (press) {
            ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
        } else {
            // The notice closes by itself after about five seconds; 4.9 leaves room for the frame
            // steps.
            EXPECT_GE(WaitClosed(), 4.9f);
        }
        EXPECT_NE(Shown(), "TeacherRetire");
        EXPECT_EQ(Teachers().TotalCount(), before - 3);
        EXPECT_EQ(Teachers().RetireLCount(5) + Teachers().RetireLCount(4), 0);
    }
}

} // namespace
