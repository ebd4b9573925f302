/*
 * Operates the school's status sheet through its buttons and compares what it shows with the
 * school and the tables. SetUp leaves the sheet open on a prepared school with a word filter in
 * the scene, so a test starts by clicking. Renaming is the longest path: typed text is checked,
 * refused with a message or accepted, and only an accepted name changes the school and its repute.
 */
#include <tuple>

#include "Engine/InputField.h"
#include "Engine/Sdl/Backend.h"
#include "MainRoadFixture.h"
#include "RenderShot.h"
#include "Scripts/NameControl.h"
#include "Scripts/StatusControl.h"
#include "Scripts/WordControl.h"

namespace {

using Velmora::Conf::ConfManager;

// The status sheet, its breakdowns and the rename dialog on a small school.
class StatusScreensTest : public MainRoadTest::StageTest {
protected:
    // Ends in a slash so that a child's name can follow. It is a plain pointer, so callers wrap it
    // in std::string before adding to it.
    static constexpr const char* Name = "StatusPanel/NamePanel/Body/";

    void SetUp() override
    {
        // The sheet is shown last, once the school and the word filter exist.
        StageTest::SetUp();
        HeldSchool();
        // The word filter with no service host: the shipped local list decides at once.
        Engine::GameObject::Create("Words")->AddComponent<WordControl>();
        Status().Show(nullptr);
    }
    StatusControl& Status() { return *root->Find("StatusPanel")->GetComponent<StatusControl>(); }
    bool Type(const std::string& path, const std::string& text) { return driver.Type("Canvas/" + path, text); }
    // Gives an empty string while the prompt is hidden, so text left in a hidden prompt is not
    // taken for a message.
    std::string Message()
    {
        return Active(std::string(Name) + "PromptText") ? Text(std::string(Name) + "PromptText") : "";
    }
    // A failed ASSERT here leaves only this helper; the calling test goes on with its next line.
    void Rename(const std::string& typed)
    {
        ASSERT_TRUE(Type(std::string(Name) + "NewInput", typed));
        ASSERT_TRUE(Click(std::string(Name) + "ConfirmButton"));
    }
};

TEST_F(StatusScreensTest, SheetShowsTheSchoolAndItsBreakdowns)
{
    EXPECT_EQ(Text("StatusPanel/Body/NameText"), School().Name());
    EXPECT_EQ(Text("StatusPanel/Body/ScoreText"), std::to_string(School().CalcScore()));
    EXPECT_EQ(Text("StatusPanel/Body/ReputeText"), std::to_string(School().Repute()));
    ASSERT_TRUE(Click("StatusPanel/Body/ScoreButton"));
    // The breakdown has one row for each entry of this table in the same order, so row 0 belongs
    // to entry 0.
    const auto& radios = ConfManager::Instance().PrestigeRadios;
    std::vector<std::string> rows = Rows("StatusPanel/PointPanel/Body/View/Content");
    ASSERT_EQ(rows.size(), radios.size());
    EXPECT_EQ(rows[0], radios[0]->name + "|" + std::to_string(School().GetScore(radios[0]->kind)));
    ASSERT_TRUE(Click("StatusPanel/PointPanel/Body/CloseButton"));
    ASSERT_TRUE(Click("StatusPanel/Body/PrestigeButton"));
    rows = Rows("StatusPanel/PrestigePanel/Body/View/Content");
    // The columns are name, radio, the school's prestige of that kind, and the maximum.
    EXPECT_EQ(rows[0], radios[0]->name + "|" + std::to_string(radios[0]->radio) + "|" +
                           std::to_string(School().GetPrestige(radios[0]->kind)) + "|" +
                           std::to_string(radios[0]->max));
    ASSERT_TRUE(Click("StatusPanel/PrestigePanel/Body/CloseButton"));
    ASSERT_TRUE(Click("StatusPanel/Body/CloseButton"));
    EXPECT_FALSE(Active("StatusPanel"));
}

TEST_F(StatusScreensTest, LoanOpensOnlyWithoutAnOutstandingLoan)
{
    // With a loan of 1000 running, the button brings up the LoanLimit prompt in place of the loan
    // panel.
    School().LoanStart(1000, 100);
    ASSERT_TRUE(Click("StatusPanel/Body/LoanButton"));
    EXPECT_FALSE(Active("StatusPanel/LoanPanel"));
    EXPECT_EQ(Text("StatusPanel/Prompt/Dialog/Title"), ConfManager::Instance().PromptInfos.Get("LoanLimit")->title);
    ASSERT_TRUE(Click("StatusPanel/Prompt/Dialog/Middle"));
    // A loan of 0 counts as none, so the same button now opens the panel.
    School().LoanStart(0, 0);
    ASSERT_TRUE(Click("StatusPanel/Body/LoanButton"));
    EXPECT_TRUE(Active("StatusPanel/LoanPanel"));
}

TEST_F(StatusScreensTest, RenameChecksTheNameAndCostsRepute)
{
    // Taken before any attempt: refusals must leave both name and repute as they were, and each
    // accepted name must lower the repute by exactly one cost.
    const std::string old = School().Name();
    const std::int32_t repute = School().Repute();
    const std::int32_t cost = ConfManager::Instance().SchoolParam("NameRepute");
    ASSERT_TRUE(Click("StatusPanel/Body/NameButton"));
    EXPECT_EQ(Text(std::string(Name) + "EffectPrompt"), "名声下降" + std::to_string(cost));
    // typed, message (empty: renamed)
    // typed, message, the input afterwards
    const std::tuple<std::string, std::string, std::string> refused[] = {
        {" \xE3\x80\x80", "请先输入名称！", " \xE3\x80\x80"},
        {"育才\xF0\x9F\x98\x80", "名称不能包含表情！", ""},
        {"一二三四五", "名称超过限制！", "一二三四五"},
        // Taken whole, as typed: the field has no cap, and blanks count.
        {"一二三四五六七八九十", "名称超过限制！", "一二三四五六七八九十"},
        {"一二三四 ", "名称超过限制！", "一二三四 "},
        {"\xE3\x80\x80一二三四", "名称超过限制！", "\xE3\x80\x80一二三四"},
    };
    // The limit is four characters, blanks included: five are refused here, as are four with a
    // blank before or after them, while four pass further down. The dialog stays open after a
    // refusal, so the next row types into it at once.
    for (const auto& [typed, message, left] : refused) {
        Rename(typed);
        EXPECT_EQ(Message(), message) << typed;
        // The typed text stays in the field after a refusal, except in the emoji row, where the
        // field is emptied.
        EXPECT_EQ(driver.TextOf("Canvas/" + std::string(Name) + "NewInput"), left);
        EXPECT_EQ(School().Name(), old);
        EXPECT_EQ(School().Repute(), repute);
    }
    // The longest refused name, drawn in the dialog.
    Rename("一二三四五六七八九十");
    // The refused name is still in the open dialog at this point; the rename that follows would
    // close it.
    Engine::Sdl::Backend::Start({.audio = false});
    RenderShot::Shoot("status", "rename-ten-characters", {"StatusPanel/NamePanel"});
    // One blank and three characters make four, just within the limit. The school's suffix is
    // added after the check and does not count.
    Rename(" 一二三");
    EXPECT_FALSE(Active("StatusPanel/NamePanel"));
    EXPECT_EQ(School().Name(), " 一二三高中") << "the name is kept as typed";
    EXPECT_EQ(School().Repute(), repute - cost);
    // An accepted name closes the dialog, so it has to be opened again.
    ASSERT_TRUE(Click("StatusPanel/Body/NameButton"));
    Rename("一二三四");
    EXPECT_FALSE(Active("StatusPanel/NamePanel"));
    EXPECT_EQ(School().Name(), "一二三四高中");
    // Two accepted renames so far, hence twice the cost.
    EXPECT_EQ(School().Repute(), repute - 2 * cost);
    EXPECT_FALSE(School().Check()) << "the local list decided";
    EXPECT_EQ(Text("StatusPanel/Body/NameText"), "一二三四高中") << "the sheet refreshes on return";

    // The current name without its suffix is no change and costs nothing.
    ASSERT_TRUE(Click("StatusPanel/Body/NameButton"));
    // The school is called "一二三四高中" by now, so the typed text with its suffix equals the current
    // name.
    Rename("一二三四");
    EXPECT_EQ(Message(), "名字没有变化！");
    EXPECT_EQ(School().Repute(), repute - 2 * cost);
}

TEST_F(StatusScreensTest, ANegativeRenameCostRenamesAndLeavesTheRepute)
{
    // The tables load afresh for each test.
    *ConfManager::Instance().SchoolParams.find("NameRepute") = -5;
    // Plain subtraction of a cost of -5 would raise the repute by 5; the last check expects it
    // unchanged.
    const std::int32_t repute = School().Repute();
    ASSERT_TRUE(Click("StatusPanel/Body/NameButton"));
    // The prompt joins the number on with its sign, whatever it is.
    EXPECT_EQ(Text(std::string(Name) + "EffectPrompt"), "名声下降-5");
    Rename("青山");
    EXPECT_FALSE(Active("StatusPanel/NamePanel"));
    EXPECT_EQ(School().Name(), "青山高中");
    EXPECT_EQ(School().Repute(), repute);
}

} // namespace
