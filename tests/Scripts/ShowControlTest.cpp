/*
 * Tests the status bar, which formats the school's figures and runs a message ticker, on a
 * hand-built bar with a bare stage instead of the full scene. The fixture loads the shipped
 * configuration, wires the text fields while the bar is inactive and then activates it. Ticker
 * tests replace the configured messages through Lines(), move the stage out of its Init state and
 * step frames with Run(), which reports each message as it starts.
 */
#include "Scripts/ShowControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "RootGuard.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/StageManager.h"

namespace {

using Velmora::Conf::ConfManager;
using Velmora::Conf::PromptMsg;

class ShowControlTest : public ::testing::Test {
protected:
    // A member rather than a local in SetUp, so the resource root stays in force from before SetUp
    // until after TearDown.
    RootGuard root_guard{ShippedResources()};

    void SetUp() override
    {
        // The application and the configuration are both global, so leftovers are dropped before
        // the new objects are built.
        Engine::Application::Reset();
        ConfManager::Reset();
        ConfManager::Instance().Init();
        stage = Engine::GameObject::Create("Stage")->AddComponent<StageManager>();
        Engine::GameObject* bar = Engine::GameObject::Create("Bar");
        // Kept inactive so that the component wakes only at SetActive(true) below, when its fields
        // have been assigned.
        bar->SetActive(false);
        show = bar->AddComponent<ShowControl>();
        auto text = [&](const char* name) {
            return Engine::GameObject::Create(name, bar)->AddComponent<Engine::Text>();
        };
        show->SchoolText = text("School");
        show->SchoolText->gameObject()->SetRectSize({600, 40});
        show->MoneyText = text("Money");
        show->GroupText = text("Group");
        show->TeacherText = text("Teacher");
        prompt = text("Prompt");
        show->PromptObj = prompt->gameObject();
        show->MoveSpeed = 200.0f;
        show->MoveTime = 0.01f;
        bar->SetActive(true);
    }
    void TearDown() override
    {
        Engine::Application::Reset();
        ConfManager::Reset();
    }
    // Replaces the whole message list. The number in each pair is the "show" flag; only the text
    // "C" is marked important.
    static void Lines(const std::vector<std::pair<std::string, int>>& rows)
    {
        auto& list = ConfManager::Instance().PromptMsgs;
        list.clear();
        for (const auto& [info, flag] : rows)
            list.push_back(std::make_shared<const PromptMsg>(
                Velmora::Base::Table{{"info", info}, {"important", info == "C" ? 1 : 0}, {"show", flag}}));
    }
    // The messages the ticker starts during these frames, with their colour (r of the text).
    std::vector<std::string> Run(int frames)
    {
        std::vector<std::string> started;
        // A message counts as started when Running() turns from false to true between two samples.
        // One already running when Run() is called is counted as well, and one that follows
        // another without an idle frame between them would be missed.
        bool was = false;
        for (int i = 0; i < frames; ++i) {
            Engine::Application::Step(0.05f);
            // A full red component marks a message drawn in the important colour and is recorded
            // as a trailing "!".
            if (show->Running() && !was) started.push_back(prompt->text() + (prompt->color.r == 1.0f ? "!" : ""));
            was = show->Running();
        }
        return started;
    }

    StageManager* stage = nullptr;
    ShowControl* show = nullptr;
    Engine::Text* prompt = nullptr;
};

TEST_F(ShowControlTest, AppendPromptTopsTheQueueUp)
{
    // The number is a target for how many copies of the text are queued, not how many to add.
    // Asking for one twice leaves one, asking for three adds two more, and "n" is counted
    // separately, which makes four.
    show->AppendPrompt("m", 1);
    show->AppendPrompt("m", 1);
    EXPECT_EQ(show->Queue().size(), 1u);
    show->AppendPrompt("m", 3);
    EXPECT_EQ(show->Queue().size(), 3u);
    show->AppendPrompt("n", 1);
    EXPECT_EQ(show->Queue().size(), 4u);
    show->ResetPrompt();
    EXPECT_TRUE(show->Queue().empty());
}

TEST_F(ShowControlTest, TickerRunsQueueFirstThenShownLinesOnceTheGameRuns)
{
    Lines({{"A", 1}, {"B", 0}, {"C", 1}});
    show->AppendPrompt("q", 1);
    EXPECT_TRUE(Run(10).empty()); // state Init: nothing runs
    // Pause is enough to start the ticker; the game need not be in its working state.
    stage->SetState(StageState::Pause);
    // 140 frames of 0.05 s are 7 seconds of game time, enough for the five starts checked below.
    const std::vector<std::string> started = Run(140);
    ASSERT_GE(started.size(), 5u);
    // The queued "q" goes first and takes the important colour. The configured lines then follow
    // in order and wrap round, A, C, A, C, with B left out because its flag is 0.
    EXPECT_EQ(std::vector<std::string>(started.begin(), started.begin() + 5),
              (std::vector<std::string>{"q!", "A", "C!", "A", "C!"}));
    // After the message has run, the same text can be queued again.
    show->AppendPrompt("q", 1);
    EXPECT_EQ(show->Queue().size(), 1u);
}

TEST_F(ShowControlTest, NoShownLineLeavesTheTickerIdle)
{
    // Two ways of having nothing to show: lines that are all switched off, where looking for the
    // next shown line must not go round for ever, and further down an empty list.
    Lines({{"A", 0}, {"B", 0}});
    stage->SetState(StageState::Pause);
    EXPECT_TRUE(Run(20).empty());
    Lines({});
    EXPECT_TRUE(Run(20).empty());
}

TEST_F(ShowControlTest, RefreshersFormatTheirFigures)
{
    // 亿 is a hundred million, so 123,456,789 is about 1.23 of them, shown with one decimal.
    show->RefreshMoney(123456789);
    EXPECT_EQ(show->MoneyText->text(), "1.2亿");
    show->RefreshTeacher(12);
    EXPECT_EQ(show->TeacherText->text(), "12人");
    show->RefreshSchool(57);
    const auto* level = ConfManager::Instance().SchoolLevels.find(stage->SchoolInfo().Level());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(show->SchoolText->text(), (*level)->name + "（57）");
}

// The default channel is neither the power nor the silent one, so the line names the other
// channels' group, and only when the build names one.
TEST_F(ShowControlTest, CreditsLineNamesAGroupOnlyWhenOneIsSet)
{
    // An empty group drops its whole part of the line, including the space that separates it from
    // the account name.
    const struct {
        const char* group;
        const char* line;
    } cases[] = {{"", "公众号：岚舟工作室"}, {"12345", "QQ群：12345 公众号：岚舟工作室"}};
    for (const auto& c : cases) {
        // Each case needs a new component because the line is written at waking, so OtherGroup has
        // to be set before activation. The other text fields stay unset here.
        Engine::GameObject* bar = Engine::GameObject::Create("Credits");
        bar->SetActive(false);
        auto* credits = bar->AddComponent<ShowControl>();
        credits->GroupText = Engine::GameObject::Create("Group", bar)->AddComponent<Engine::Text>();
        credits->OtherGroup = c.group;
        bar->SetActive(true);
        EXPECT_EQ(credits->GroupText->text(), c.line) << c.group;
    }
}

} // namespace
