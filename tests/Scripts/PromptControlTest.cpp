/*
 * Checks PromptControl on a dialog made from its prefab: which buttons each form shows, what they
 * run, and when the dialog stays open. The notice, confirm and detour forms refill the same dialog
 * from a configuration row, so one test can run them in turn. Plain callbacks have to call Hide
 * themselves, whereas the action built by PaidAction closes the dialog once the price is paid.
 * Only the paid test uses the running stage, to compare the school's money before and after.
 */
#include <memory>

#include "StageFixture.h"

#include "Scripts/Command/PaidOffer.h"
#include "Scripts/PromptControl.h"

namespace StageTest {
namespace {

// A paid confirmation that buys nothing but its price.
std::unique_ptr<Velmora::Command::PlayerCommand> Offer(std::int64_t price)
{
    return std::make_unique<Velmora::Command::PaidOffer>(price, 0);
}

class PromptControlTest : public StageTestBase {
protected:
    void SetUp() override
    {
        StageTestBase::SetUp();
        form = Engine::Prefab::Instantiate("Prefab/PromptForm");
        // Switched off so that the tests can see the Show calls open it.
        form->SetActive(false);
        prompt = form->GetComponent<PromptControl>();
    }

    const Velmora::Conf::PromptInfo& Row(const std::string& key) const
    {
        // The key must exist in the table, since the result of Get is used unchecked.
        return *Velmora::Conf::ConfManager::Instance().PromptInfos.Get(key);
    }
    bool Shown(const char* button) const { return driver.IsActive(std::string("PromptForm/Dialog/") + button); }
    std::string Label(const char* button) const
    {
        return driver.TextOf(std::string("PromptForm/Dialog/") + button + "/Label");
    }

    Engine::GameObject* form = nullptr;
    PromptControl* prompt = nullptr;
};

TEST_F(PromptControlTest, TheThreeForms)
{
    const auto& row = Row("HardwareAllRenew");
    int detour = 0, action = 0;

    prompt->ShowNotice(row, "需要更高等级");
    EXPECT_TRUE(form->activeSelf());
    EXPECT_EQ(driver.TextOf("PromptForm/Dialog/Title"), row.title);
    EXPECT_EQ(driver.TextOf("PromptForm/Dialog/Content"), "需要更高等级");
    // The three values are the visibility of Left, Middle and Right, in that order, here and
    // below.
    EXPECT_EQ((std::vector<bool>{Shown("Left"), Shown("Middle"), Shown("Right")}),
              (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Label("Middle"), row.middle);
    ASSERT_TRUE(driver.Click("PromptForm/Dialog/Middle"));
    EXPECT_FALSE(form->activeSelf());

    // The action hides the dialog itself; the click on Right would not close it otherwise. Left
    // closes the dialog without running the action.
    prompt->ShowConfirm(row, "确定？", [&] {
        ++action;
        prompt->Hide();
    });
    EXPECT_EQ((std::vector<bool>{Shown("Left"), Shown("Middle"), Shown("Right")}),
              (std::vector<bool>{true, false, true}));
    ASSERT_TRUE(driver.Click("PromptForm/Dialog/Left"));
    EXPECT_FALSE(form->activeSelf());
    EXPECT_EQ(action, 0);
    // Shown a second time because Left has just closed the dialog.
    prompt->ShowConfirm(row, "确定？", [&] {
        ++action;
        prompt->Hide();
    });
    ASSERT_TRUE(driver.Click("PromptForm/Dialog/Right"));
    // The count is 1 and not 2, so the action given to the first confirmation was dropped when the
    // dialog was filled again.
    EXPECT_EQ(action, 1);

    // Neither callback calls Hide, so the dialog is still open after the detour is clicked.
    prompt->ShowDetour(
        row, "全部翻新", [&] { ++detour; }, [&] { ++action; });
    EXPECT_EQ((std::vector<bool>{Shown("Left"), Shown("Middle"), Shown("Right")}),
              (std::vector<bool>{true, true, true}));
    EXPECT_EQ((std::vector<std::string>{Label("Left"), Label("Middle"), Label("Right")}),
              (std::vector<std::string>{row.left, row.middle, row.right}));
    ASSERT_TRUE(driver.Click("PromptForm/Dialog/Middle"));
    EXPECT_EQ(detour, 1);
    EXPECT_TRUE(form->activeSelf()) << "the detour opens a screen over the dialog";
    prompt->Hide();
    EXPECT_FALSE(driver.Click("PromptForm/Dialog/Right")) << "hidden with every listener gone";
    // Still the 1 from the confirmation: the detour form's right action has not run.
    EXPECT_EQ(action, 1);
}

TEST_F(PromptControlTest, APaidConfirmationTheSchoolCannotAffordStaysOpen)
{
    StageManager& stage = RunningStage();
    Velmora::Data::SchoolInfo& school = stage.SchoolInfo();
    const std::int64_t money = school.Money();
    int applied = 0;
    const auto& row = Row("EmployTrain");

    // The price is one more than the school has, the smallest amount it cannot pay.
    prompt->ShowConfirm(row, "开启需",
                        prompt->PaidAction(
                            school, [&] { return Offer(money + 1); }, [&] { ++applied; }));
    ASSERT_TRUE(driver.Click("PromptForm/Dialog/Right"));
    // The click is accepted but the payment is not: the dialog stays open with its notice, the
    // money is unchanged and the callback is not run.
    EXPECT_TRUE(form->activeSelf());
    EXPECT_TRUE(driver.IsActive("PromptForm/Dialog/Prompt"));
    EXPECT_EQ(driver.TextOf("PromptForm/Dialog/Prompt"), "资金不足");
    EXPECT_EQ(school.Money(), money);
    EXPECT_EQ(applied, 0);

    // Shown again over the dialog that is still open, now at a price the school must be able to
    // pay.
    prompt->ShowConfirm(row, "开启需",
                        prompt->PaidAction(
                            school, [] { return Offer(1000); }, [&] { ++applied; }));
    EXPECT_FALSE(driver.IsActive("PromptForm/Dialog/Prompt")) << "showing again hides the notice";
    ASSERT_TRUE(driver.Click("PromptForm/Dialog/Right"));
    EXPECT_FALSE(form->activeSelf());
    // Exactly one price of 1000 is gone, so the refused offer took nothing.
    EXPECT_EQ(school.Money(), money - 1000);
    EXPECT_EQ(applied, 1);
}

TEST_F(PromptControlTest, ButtonsByValueAndAccumulatedCallbacks)
{
    int a = 0, b = 0;
    // The title comes before the buttons because setting it rebuilds the dialog and removes the
    // buttons already there.
    prompt->SetTitle("提示");
    // The value 7 ends up on the middle button. Its empty label is replaced by the next call, but
    // its action stays, so one click runs both and the sum is 2.
    prompt->SetButton(static_cast<PromptButton>(7), "", [&] { ++a; });
    prompt->SetButton(PromptButton::Middle, "好", [&] { ++b; });
    prompt->Show();
    EXPECT_EQ(Label("Middle"), "好");
    ASSERT_TRUE(driver.Click("PromptForm/Dialog/Middle"));
    EXPECT_EQ(a + b, 2);
    // The notice is set before the new title so that the rebuild has something to keep: the
    // buttons go, the notice stays.
    prompt->SetPrompt("notice");
    prompt->SetTitle("again");
    EXPECT_FALSE(Shown("Middle")) << "a rebuilt dialog starts without buttons";
    EXPECT_TRUE(driver.IsActive("PromptForm/Dialog/Prompt")) << "the notice stays until the next Show or Hide";
}

} // namespace
} // namespace StageTest
