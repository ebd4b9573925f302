/*
 * Plays the examination popups on a running stage, from the notice that begins the examination to
 * the offers and bonuses after it. A test usually shapes the class of grade 3 and, where it needs
 * known figures, the table row of the school's level; it then posts an event, compares the dialog
 * with the configured message filled in by Row, answers it and checks money, repute, feelings or
 * the examination state. Answer covers both ways out of a notice, a press on Middle and the
 * countdown. Rows are replaced in the shared configuration, so this must happen before the handler
 * reads them.
 */
#include "../ExamFixture.h"
#include "Engine/Time.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/TimeManager.h"

namespace {

using Velmora::Conf::ConfManager;
using Velmora::Data::HTestState;

class HighTestHandlerTest : public ExamTest::ExamStage {
protected:
    static constexpr const char* Content = "PopupPanel/Dialog/Content";

    std::string Row(const std::string& name, std::initializer_list<Velmora::Base::FormatArg> args)
    {
        // The dialog puts a salutation and two full-width spaces before the configured text, so
        // the expected string needs them too.
        return "校长大人:\n\u3000\u3000" +
               Velmora::Base::Format(ConfManager::Instance().PopupMsgs.Get(name)->content, args);
    }
    static std::string Amount(std::int64_t money) { return Velmora::Base::CommonTool::ValueToCStr(money); }
    std::int32_t Date() const
    {
        const auto& clock = stage->TimeManager();
        // Packs the date into one comparable number: year 2, June 7 gives 20000 + 600 + 7 = 20607.
        return clock.CurrentYear() * 10000 + clock.CurrentMonth() * 100 + clock.CurrentDay();
    }
    // Lets the popup's countdown run, frame by frame so that the clock cannot run on after it;
    // the seconds it stayed open.
    double WaitForClose()
    {
        // The ten-second bound keeps a popup that never closes from hanging the test; the result
        // is then about 10 and fails the upper limit of 5.2 in Answer.
        const double start = Engine::Time::time();
        while (Active("PopupPanel") && Engine::Time::time() - start < 10.0) driver.StepFrames(1);
        return Engine::Time::time() - start;
    }
    void Queue(const std::string& name)
    {
        // Only queues the event; the popup opens once the test steps frames. The event is moved
        // into the manager, so info is spent afterwards.
        auto info = stage->EventManager().AllocEvent();
        info->SetName(name);
        stage->EventManager().AppendEvent(std::move(info));
    }
    void Answer(bool press)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after the call still run.
        if (press) {
            ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
        } else {
            const double waited = WaitForClose();
            EXPECT_GT(waited, 4.9);
            EXPECT_LT(waited, 5.2);
        }
        EXPECT_FALSE(Active("PopupPanel"));
    }
    // Replaces the school level's row of a table with one read from row.
    template <typename Record, typename Map>
    void SetRow(Map& map, nlohmann::json row)
    {
        // The level is filled in here, so callers leave it out, and the record's own level agrees
        // with the key it is stored under.
        row["level"] = School().Level();
        map.set(School().Level(), std::make_shared<const Record>(row));
    }
    Velmora::Data::HTestData& Htest() { return Class(3).HTestData(); }
    int AdmitLevel(int index) { return ConfManager::Instance().StudentAdmits.at(index)->level; }
};

TEST_F(HighTestHandlerTest, TheBeginNoticeCountsTheFinalClassAndItsTwoSingledOutLevels)
{
    const auto& conf = ConfManager::Instance();
    const int s_level = conf.SchoolParam("StudentSLevel");
    const int a_level = conf.SchoolParam("StudentALevel");
    // Ends as the last level that is neither of the two. Its 70 students must raise the total, 10
    // + 20 + 70 = 100, without showing up in either of the two counts that the notice names.
    int other = 0;
    for (const auto& [level, row] : conf.StudentLevels)
        if (level != s_level && level != a_level) other = level;
    Classes({3});
    AddStudents(3, s_level, 10);
    AddStudents(3, a_level, 20);
    AddStudents(3, other, 70);

    Post("HighTestBegin");
    EXPECT_EQ(Text(Content), Row("HighTestBegin", {0, 1, 100, conf.StudentLevels.Get(s_level)->name, 10,
                                                   conf.StudentLevels.Get(a_level)->name, 20}));
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_EQ(Htest().State(), HTestState::In);
}

TEST_F(HighTestHandlerTest, WithoutAFinalClassTheBeginNoticeShowsNobodyAndChangesNothing)
{
    Classes({2});
    Post("HighTestBegin");
    const auto& levels = ConfManager::Instance().StudentLevels;
    const auto& conf = ConfManager::Instance();
    EXPECT_EQ(Text(Content), Row("HighTestBegin", {0, 1, 0, levels.Get(conf.SchoolParam("StudentSLevel"))->name, 0,
                                                   levels.Get(conf.SchoolParam("StudentALevel"))->name, 0}));
    Answer(false);
    EXPECT_EQ(Class(2).HTestData().State(), HTestState::None);
}

TEST_F(HighTestHandlerTest, LettingTheBeginAndEndNoticesRunOutActsAsPressingMiddle)
{
    for (const bool press : {true, false}) {
        SCOPED_TRACE(press ? "pressed" : "timed out");
        Classes({3});
        AddStudents(3, 1, 30);
        // Queued together, so that no day passes between them.
        Queue("HighTestBegin");
        Queue("HighTestEnd");
        driver.StepFrames(1);
        Answer(press);
        EXPECT_EQ(Htest().State(), HTestState::In);
        EXPECT_EQ(Students().TotalCount1(), 30) << "a class sitting its examination still counts";
        for (int frame = 0; frame < 30 && !Active("PopupPanel"); ++frame) driver.StepFrames(1);
        EXPECT_EQ(Text(Content), Row("HighTestEnd", {0, 1}));
        Answer(press);
        EXPECT_EQ(Htest().State(), HTestState::Over);
        EXPECT_EQ(Students().TotalCount1(), 0) << "the class left the counted student body";
        Students().EnterNewYear();
    }
}

TEST_F(HighTestHandlerTest, TheScoreAndResultPopupsWaitForTheirScreensWithTheClockStopped)
{
    Classes({3});
    AddStudents(3, 1, 8);
    // The test grades and places the eight students itself, because the events are posted directly
    // and not by the trigger steps that would do the grading.
    Class(3).GenerateScore(1);
    Class(3).GenerateUniv();
    const struct {
        const char* event;
        const char* screen;
    } cases[] = {{"HighTestScore", "ScorePanel"}, {"HighTestResult", "AdmitPanel"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        Post(c.event);
        const std::int32_t date = Date();
        EXPECT_EQ(Text(Content), Row(c.event, {0, 1}));
        // Eight seconds would outlast the countdown of about five that closes the other notices.
        // Together with the three seconds below they must leave the date unchanged.
        driver.StepSeconds(8.0f);
        ASSERT_TRUE(Active("PopupPanel")) << "never closes by itself";
        ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
        EXPECT_TRUE(Active(c.screen));
        EXPECT_TRUE(Active("PopupPanel")) << "the popup stays under its screen";
        // The two screens keep their text at different depths. Wrapping the literal in std::string
        // makes the comparison one of text and not of pointers.
        EXPECT_NE(Text(std::string(c.screen) + "/Body/" +
                       (c.screen == std::string("ScorePanel") ? "MsgPanel/MsgText" : "MsgText")),
                  "");
        driver.StepSeconds(3.0f);
        EXPECT_EQ(Date(), date) << "no day passes while the screen is open";
        ASSERT_TRUE(Click(std::string(c.screen) + "/Body/CloseButton"));
        EXPECT_FALSE(Active(c.screen));
        EXPECT_FALSE(Active("PopupPanel")) << "closing the screen ends the event";
    }
    EXPECT_EQ(Text("ScorePanel/Body/MsgPanel/MsgText"), "参加高考人数为:8") << "opened in national mode";
}

TEST_F(HighTestHandlerTest, TheResultStepPlaysItsPopupsInOrderThroughTheRegisteredHandlers)
{
    Classes({3});
    AddStudents(3, 1, 5);
    Htest().Set(1);
    // Two admissions at the table's first level, with the very large quality points below, see to
    // it that somebody is placed. With nobody placed the elite event is not posted, and the first
    // title would be missing.
    Htest().AdmitDict().set(ConfManager::Instance().StudentUniv2s.begin()->first, 2);
    Class(3).SetQualtPoint(1.0e6f);
    auto* trigger = stage->EventProducer().GetEventTrigger("HighTestResult");
    ASSERT_TRUE(trigger);
    trigger->Start();
    trigger->Work();
    std::vector<std::string> titles;
    // One button for each popup in the expected order: the first three are notices confirmed with
    // Middle, the last two are offers declined with Left, so no money is needed.
    const std::vector<std::string> answers = {"Middle", "Middle", "Middle", "Left", "Left"};
    for (const auto& button : answers) {
        driver.StepFrames(3);
        ASSERT_TRUE(Active("PopupPanel"));
        titles.push_back(Text("PopupPanel/Dialog/Title"));
        ASSERT_TRUE(Click("PopupPanel/Dialog/" + button));
        // The result popup opens this screen and ends only when it is closed; until then the next
        // popup cannot come.
        if (Active("AdmitPanel")) {
            ASSERT_TRUE(Click("AdmitPanel/Body/CloseButton"));
        }
    }
    std::vector<std::string> expected;
    for (const char* name : {"HighTestElite", "HighTestResult", "OrganBonus", "HighTestBonus", "HighTestSpread"})
        expected.push_back(ConfManager::Instance().PopupMsgs.Get(name)->title);
    EXPECT_EQ(titles, expected);
}

TEST_F(HighTestHandlerTest, TheEliteListNamesEachUniversityWithItsStudentsInTableOrder)
{
    Classes({3});
    const auto& univs = ConfManager::Instance().StudentUnivs;
    const auto first = univs.begin();
    const auto second = std::next(first, 3);
    // The later university is entered first, so the expected text, the first with 2 students and
    // then the fourth with 1, shows that filling order does not matter.
    Htest().UnivDict()[second->first] = 1;
    Htest().UnivDict()[first->first] = 2;
    Post("HighTestElite");
    EXPECT_EQ(Text(Content),
              Row("HighTestElite", {0, 1, first->second->name + "2人，" + second->second->name + "1人"}));
    Answer(false);
}

TEST_F(HighTestHandlerTest, ALongEliteListNamesEveryUniversity)
{
    Classes({3});
    const auto& univs = ConfManager::Instance().StudentUnivs;
    ASSERT_GE(univs.size(), 7u);
    std::string shown;
    std::size_t i = 0;
    for (auto it = univs.begin(); i < 7; ++it, ++i) {
        Htest().UnivDict()[it->first] = 1;
        shown += (i ? "，" : "") + it->second->name + "1人";
    }
    Post("HighTestElite");
    EXPECT_EQ(Text(Content), Row("HighTestElite", {0, 1, shown}));
    Answer(false);
}

TEST_F(HighTestHandlerTest, PublicisingTheAdmissionsTruncatesEachClassShareAndMayTakeTheLastCoin)
{
    auto& conf = ConfManager::Instance();
    SetRow<Velmora::Conf::HtestSpread>(conf.HtestSpreads, {{"first_money", 1},
                                                           {"first_repute", 1},
                                                           {"admit_money", 5000},
                                                           {"admit_repute", 10},
                                                           {"admits", {AdmitLevel(0), AdmitLevel(1)}},
                                                           {"reputes", {0.5, 0.25}}});
    Classes({3});
    Htest().AdmitDict().set(AdmitLevel(0), 3);
    Htest().AdmitDict().set(AdmitLevel(1), 3);
    const std::int32_t repute = School().Repute();

    // One short of the price of 5000, so Right must prompt and take nothing. Exactly 5000 is
    // accepted further down and leaves 0, so the comparison includes equality.
    SetMoney(4999);
    Post("HighTestSpread");
    EXPECT_EQ(Text(Content), Row("HighTestSpread", {Amount(5000)}));
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_TRUE(Active("PopupPanel/Dialog/Prompt"));
    EXPECT_EQ(Text("PopupPanel/Dialog/Prompt"), conf.PromptKey("MoneyLess"));
    EXPECT_EQ(School().Money(), 4999);
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_TRUE(Active("BudgetPanel"));
    ASSERT_TRUE(Click("BudgetPanel/Body/CloseButton"));
    ASSERT_TRUE(Active("PopupPanel")) << "the forecast returns to the same offer";

    SetMoney(5000);
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_FALSE(Active("PopupPanel"));
    EXPECT_EQ(School().Money(), 0);
    // Each class share is cut to a whole number before adding: 3 × 0.5 = 1.5 gives 1 and 3 × 0.25
    // = 0.75 gives 0, on top of the fixed 10. Cutting only the sum of 2.25 would give 2.
    EXPECT_EQ(School().Repute(), repute + 10 + 1 + 0);
}

// Left declines and changes nothing; Right pays for the repute.
TEST_F(HighTestHandlerTest, TheTopScorerOfferShowsTheBestScoreAndPaysForReputeOrIsDeclined)
{
    const auto& row = *ConfManager::Instance().HtestSpreads.Get(School().Level());
    Classes({3});
    Htest().ScoreRank() = {731, 700};
    for (const bool pay : {false, true}) {
        SCOPED_TRACE(pay ? "Right" : "Left");
        SetMoney(row.first_money + 7);
        const std::int32_t repute = School().Repute();
        Post("HighTestFirst");
        EXPECT_EQ(Text(Content), Row("HighTestFirst", {0, 1, 731, Amount(row.first_money)}));
        ASSERT_TRUE(Click(pay ? "PopupPanel/Dialog/Right" : "PopupPanel/Dialog/Left"));
        EXPECT_TRUE(Ended("HighTestFirst"));
        EXPECT_EQ(School().Money(), pay ? 7 : row.first_money + 7);
        EXPECT_EQ(School().Repute(), repute + (pay ? row.first_repute : 0));
    }
}

// A negative price is a payment the money rule refuses; a negative repute gain is paid for and adds nothing.
TEST_F(HighTestHandlerTest, TheTopScorerOfferTakesNegativeFiguresAsTheMoneyAndReputeRulesDo)
{
    auto& conf = ConfManager::Instance();
    auto offer = [&](int money, int repute) {
        SetRow<Velmora::Conf::HtestSpread>(conf.HtestSpreads, {{"first_money", money},
                                                               {"first_repute", repute},
                                                               {"admit_money", 0},
                                                               {"admit_repute", 0},
                                                               {"admits", nlohmann::json::array()},
                                                               {"reputes", nlohmann::json::array()}});
    };
    Classes({3});
    Htest().ScoreRank() = {731};
    SetMoney(1000);
    const std::int32_t repute = School().Repute();
    // A plain test of balance against price would let 1000 pay -100 and end at 1100. The offer has
    // to refuse and stay open instead.
    offer(-100, 5);
    Post("HighTestFirst");
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_TRUE(Active("PopupPanel"));
    EXPECT_EQ(Text("PopupPanel/Dialog/Prompt"), conf.PromptKey("MoneyLess"));
    EXPECT_EQ(School().Money(), 1000);
    // The offer reads its row again when Right is pressed.
    offer(100, -5);
    // The same popup is pressed again without a new event: 1000 - 100 leaves 900, and the gain of
    // -5 must not lower the repute.
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_FALSE(Active("PopupPanel"));
    EXPECT_EQ(School().Money(), 900);
    EXPECT_EQ(School().Repute(), repute);
}

TEST_F(HighTestHandlerTest, TheBonusOfferAddsTheTopScorerShareForStudentsOnly)
{
    const auto& row = *ConfManager::Instance().HtestBonuss.Get(School().Level());
    // Declining costs no money but takes away the same feeling that paying would add. The top
    // scorer's part goes into the price and the students' feeling, while the teachers' change is
    // the same with or without one.
    const struct {
        bool first;
        const char* button;
        std::int64_t paid;
        std::int32_t student_feel;
        std::int32_t teacher_feel;
    } cases[] = {
        {true, "Left", 0, -(row.stu_feel + row.fir_feel), -row.tea_feel},
        {true, "Right", row.tea_money + row.stu_money + row.fir_money, row.stu_feel + row.fir_feel, row.tea_feel},
        {false, "Right", row.tea_money + row.stu_money, row.stu_feel, row.tea_feel},
    };
    Classes({3});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.first ? " with top scorer" : ""));
        Htest().SetFirst(c.first);
        SetMoney(1000000);
        // Feelings carry over from case to case, so they are read afresh before each one, while
        // the money is set back.
        const std::int32_t students = School().StudentFeel();
        const std::int32_t teachers = School().TeacherFeel();
        Post("HighTestBonus");
        EXPECT_EQ(Text(Content),
                  Row("HighTestBonus", {Amount(row.tea_money + row.stu_money + (c.first ? row.fir_money : 0))}));
        ASSERT_TRUE(Click(std::string("PopupPanel/Dialog/") + c.button));
        EXPECT_FALSE(Active("PopupPanel"));
        EXPECT_EQ(School().Money(), 1000000 - c.paid);
        EXPECT_EQ(School().StudentFeel(), students + c.student_feel);
        EXPECT_EQ(School().TeacherFeel(), teachers + c.teacher_feel);
    }
}

TEST_F(HighTestHandlerTest, TheAuthorityBonusAddsItsPercentThenKeepsToTheLimitAndPaysAlsoWhenLeftToClose)
{
    auto& conf = ConfManager::Instance();
    // The base of 10000 and 12 admissions at 500 make 16000, and the 50 percent from the feeling
    // band below raises this to 24000, which the dialog shows as 2.4万.
    SetRow<Velmora::Conf::OrganBonus>(conf.OrganBonuss,
                                      {{"money", 10000}, {"admits", {AdmitLevel(0)}}, {"moneys", {500}}});
    // The single band spans the whole range of 32-bit values, so it applies whatever the school's
    // feeling happens to be.
    conf.OrganiseFeels = {std::make_shared<const Velmora::Conf::OrganiseFeel>(nlohmann::json{
        {"level", 1}, {"name", "band"}, {"down_feel", INT32_MIN}, {"up_feel", INT32_MAX}, {"bonus_add", 50}})};
    Classes({3});
    Htest().AdmitDict().set(AdmitLevel(0), 12);
    const struct {
        int limit;
        std::int64_t paid;
        const char* shown;
        bool press;
    } cases[] = {{800000, 24000, "2.4万", true}, {20000, 20000, "2.0万", false}};
    // With the limit at 20000 the order matters: 16000 is under it, but 24000 is not, so 20000 is
    // paid. Limiting before the percentage would let the full 24000 through.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        conf.SchoolParams.set("BonusLimit", c.limit);
        SetMoney(100);
        Post("OrganBonus");
        EXPECT_EQ(Text(Content), Row("OrganBonus", {c.shown}));
        Answer(c.press);
        EXPECT_EQ(School().Money(), 100 + c.paid);
    }
}

} // namespace
