/*
 * Plays recruitment offers and notices through the popup and checks what each button does to the
 * school. Right hires and pays cost plus fee, Left declines, and Middle opens the staffing screen
 * or closes a notice. Hiring and declining both start the channel's cooldown, while a refused
 * payment leaves money, staff and offer as they were. The setup opens channels 1 to 4, and each
 * test then queues an event with the terms of its offer.
 */
#include "../MainRoadFixture.h"
#include "Scripts/Data/TeacherInfo.h"

namespace {

class EmployHandlerTest : public MainRoadTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        DrainEvents();
        // With the channels open, a cooldown seen later can only come from the answer a test gives
        // to its offer.
        for (int id = 1; id <= 4; ++id) School().TeacherInfo().StartEmploy(id);
    }
    // Queues the event and lets the stage show it.
    void Show(const std::string& name, std::initializer_list<std::pair<const char*, int>> args)
    {
        auto info = stage->EventManager().AllocEvent();
        info->SetName(name);
        for (const auto& [key, value] : args) info->SetInt(key, value);
        stage->EventManager().AppendEvent(std::move(info));
        driver.StepFrames(1);
        // A fatal assertion in a helper leaves only the helper; the calling test goes on with its
        // next line.
        ASSERT_TRUE(Active("PopupPanel")) << name;
    }
    std::int32_t Teachers() { return School().TeacherInfo().TotalCount(); }
    bool Cooling(int id) { return !School().TeacherInfo().CanEmploy(id); }
    // Hires the paid offer name (cost plus a fee of 15000, on channel) with money held, expecting
    // the money rule's refusal: nothing taken or added, the offer still open.
    void RefusedHire(const std::string& name, int channel, std::int64_t money, int cost)
    {
        SetMoney(money);
        Show(name, {{"level", 3}, {"subject", 1}, {"birth", 1980}, {"wage", 5500}, {"cost", cost}, {"fee", 15000}});
        const std::int32_t before = Teachers();
        ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
        EXPECT_EQ(Text("PopupPanel/Dialog/Prompt"), Velmora::Conf::ConfManager::Instance().PromptKey("MoneyLess"));
        EXPECT_TRUE(Active("PopupPanel/Dialog/Prompt"));
        EXPECT_EQ(School().Money(), money);
        EXPECT_EQ(Teachers(), before);
        EXPECT_FALSE(Cooling(channel));
        EXPECT_TRUE(Active("PopupPanel"));
        EXPECT_EQ(stage->State(), StageState::Popup);
    }
};

TEST_F(EmployHandlerTest, PaidHireTakesCostPlusFeeExactly)
{
    const int year = School().TimeManager().CurrentYear();
    // Cost 30000 plus fee 15000 is exactly the money held, so the hire must succeed at equality
    // and leave 0.
    SetMoney(45000);
    Show("IntiEmployWork",
         {{"level", 3}, {"subject", 2}, {"birth", year - 33}, {"wage", 12000}, {"cost", 30000}, {"fee", 15000}});
    const std::string content = Text("PopupPanel/Dialog/Content");
    // The age is the current year minus the birth year, here 33. A paid offer shows its sums in
    // units of ten thousand with one decimal, so 12000 reads 1.2万.
    for (const char* part : {"33", "一级教师", "数学", "1.2万", "3.0万", "1.5万"})
        EXPECT_NE(content.find(part), std::string::npos) << part;
    const std::int32_t before = Teachers();
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_EQ(School().Money(), 0);
    EXPECT_EQ(Teachers(), before + 1);
    EXPECT_GE(School().TeacherInfo().SubjectLevelCount(2, 3), 1);
    EXPECT_TRUE(Cooling(4));
    EXPECT_FALSE(Active("PopupPanel"));
}

TEST_F(EmployHandlerTest, PaidHireWithoutTheMoneyChangesNothingAndStaysOpen)
{
    // One short of the price of 45000, the smallest shortfall that must be refused.
    RefusedHire("HeadEmployWork", 3, 44999, 30000);
    const std::int32_t before = Teachers();

    // The staffing screen opens over the offer and closes back to it, cooldown untouched.
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_TRUE(Active("TstatePanel"));
    EXPECT_FALSE(Click("PopupPanel/Dialog/Left")) << "the screen over the popup takes the input";
    ASSERT_TRUE(Click("TstatePanel/Body/CloseButton"));
    EXPECT_TRUE(Active("PopupPanel"));
    EXPECT_FALSE(Cooling(3));

    // Declining costs nothing and adds nobody, but unlike a look at the staffing screen it uses up
    // the offer and starts the cooldown.
    ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
    EXPECT_TRUE(Cooling(3));
    EXPECT_EQ(Teachers(), before);
    EXPECT_FALSE(Active("PopupPanel"));
}

TEST_F(EmployHandlerTest, APriceBelowNothingIsRefusedAsAPaymentAndStaysOpen)
{
    // The total is -30000 plus 15000, which is -15000. A plain comparison with the 100000 held
    // would pass it and the payment would add money, so the payment rule has to turn down a
    // negative amount by itself.
    RefusedHire("IntiEmployWork", 4, 100000, -30000);
}

TEST_F(EmployHandlerTest, OfferWithoutBirthHiresTheAgeItShowed)
{
    auto script = std::make_shared<MainRoadTest::ScriptedRandom>();
    Engine::ScopedRandomSource scope(script);
    const auto& level = *Velmora::Conf::ConfManager::Instance().TeacherLevels.Get(2);
    // No birth year is given, so the age has to be drawn; the script returns the low end of the
    // range, which is the level's min_age.
    Show("SelfEmployWork", {{"level", 2}, {"subject", 5}, {"wage", 12000}});
    const std::string content = Text("PopupPanel/Dialog/Content");
    EXPECT_NE(content.find(std::to_string(level.min_age) + "岁"), std::string::npos) << content;
    EXPECT_NE(content.find("12000"), std::string::npos) << "a free offer shows its wage in full";
    const std::int32_t money = static_cast<std::int32_t>(School().Money());
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_EQ(School().Money(), money);
    const int year = School().TimeManager().CurrentYear();
    bool found = false;
    // The stored birth year must agree with the age in the text: the current year minus min_age.
    for (const auto& group : School().TeacherInfo().TeacherList())
        if (group->Level() == 2 && group->Subject() == 5)
            for (int birth : group->Births()) found = found || birth == year - level.min_age;
    EXPECT_TRUE(found);
    EXPECT_TRUE(Cooling(2));
}

TEST_F(EmployHandlerTest, GroupHireAddsTheWholeGroupFree)
{
    // The count makes this one offer for several teachers of the same level and subject: one click
    // adds all 3 and starts a single cooldown.
    Show("TrainEmployWork", {{"level", 1}, {"subject", 6}, {"count", 3}, {"wage", 12000}});
    EXPECT_NE(Text("PopupPanel/Dialog/Content").find("3名"), std::string::npos);
    const std::int32_t before = School().TeacherInfo().SubjectLevelCount(6, 1);
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_EQ(School().TeacherInfo().SubjectLevelCount(6, 1), before + 3);
    EXPECT_TRUE(Cooling(1));
}

TEST_F(EmployHandlerTest, NoticesWaitForTheirButton)
{
    Show("SelfEmployStart", {});
    EXPECT_EQ(Text("PopupPanel/Dialog/Title"),
              Velmora::Conf::ConfManager::Instance().PopupMsgs.Get("SelfEmployStart")->title);
    // Six seconds outlast the roughly five after which the self-closing popups go, so a popup
    // still open is waiting for its button.
    driver.StepSeconds(6.0f);
    EXPECT_TRUE(Active("PopupPanel")) << "recruitment notices never close by themselves";
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_FALSE(Active("PopupPanel"));
}

} // namespace
