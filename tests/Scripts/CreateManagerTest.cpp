#include "Scripts/CreateManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Files.h"
#include "Engine/GameObject.h"
#include "Engine/Http.h"
#include "Engine/InputField.h"
#include "Engine/Log.h"
#include "Engine/Sdl/Backend.h"
#include "Engine/Settings.h"
#include "Engine/TestDriver.h"
#include "Engine/Text.h"
#include "GameControlFixture.h"
#include "OwnDataDirectory.h"
#include "RenderShot.h"
#include "RootGuard.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/GameControl.h"
#include "Scripts/WordControl.h"
#include "WordControlServer.h"

namespace {

class CreateManagerTest : public ::testing::Test {
protected:
    RootGuard root_guard{ShippedResources()};
    OwnDataDirectory data_dir;

    void SetUp() override
    {
        Engine::Application::Reset();
        Engine::Settings::Open(Engine::Files::DataDirectory() / "CreateManagerTest.db");
        Engine::Settings::DeleteAll();
        Engine::Files::Delete("Word.txt");
        Engine::SetLogSink([this](Engine::LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
    }
    void TearDown() override
    {
        Engine::Application::Reset();
        Engine::SetLogSink({});
    }
    // The dialog (inactive until shown) with its three steps, notice and input; the shipped list.
    void Build()
    {
        Engine::GameObject::Create("Words")->AddComponent<WordControl>();
        Engine::GameObject* panel = Engine::GameObject::Create("CreatePanel");
        panel->SetActive(false);
        auto* create = panel->AddComponent<CreateManager>();
        for (const char* name : {"Step1", "Step2", "Step3"}) Engine::GameObject::Create(name, panel);
        create->Step1Panel = panel->Find("Step1");
        create->Step2Panel = panel->Find("Step2");
        create->Step3Panel = panel->Find("Step3");
        create->PromptText = Engine::GameObject::Create("Prompt", panel)->AddComponent<Engine::Text>();
        input = Engine::GameObject::Create("Name", panel)->AddComponent<Engine::InputField>();
        create->NameInput = input;
        panel->SetActive(true);
        Engine::Application::Step(1.0f / 30);
        manager = create;
    }
    std::string Notice() const
    {
        return manager->PromptText->gameObject()->activeSelf() ? manager->PromptText->text() : std::string("<hidden>");
    }
    std::vector<bool> Steps() const
    {
        return {manager->Step1Panel->activeSelf(), manager->Step2Panel->activeSelf(),
                manager->Step3Panel->activeSelf()};
    }

    CreateManager* manager = nullptr;
    Engine::InputField* input = nullptr;
    std::string logged;
};

TEST_F(CreateManagerTest, StepsAndRestart)
{
    Build();
    EXPECT_EQ(Steps(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Notice(), "<hidden>");
    manager->OnNoClick();
    EXPECT_EQ(Steps(), (std::vector<bool>{false, true, false}));
    manager->OnOkClick();
    EXPECT_EQ(Steps(), (std::vector<bool>{false, false, true}));
    input->SetText("青山");
    // Shown again for the next creation: first step, empty input.
    manager->gameObject()->SetActive(false);
    manager->gameObject()->SetActive(true);
    EXPECT_EQ(Steps(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(input->text(), "");
    manager->OnYesClick();
    EXPECT_EQ(Steps(), (std::vector<bool>{false, false, true}));
}

TEST_F(CreateManagerTest, NameRulesInOrder)
{
    struct Case {
        std::string typed;
        std::string notice;
        std::string left; // the input afterwards
    };
    const std::vector<Case> cases = {
        {"", "请先输入名称！", ""},
        {"青\xF0\x9F\x98\x80", "名称不能包含表情！", ""},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "名称不能包含表情！", ""},
        // Blanks around the name are no name.
        {"   ", "请先输入名称！", "   "},
        {" \xE3\x80\x80\t", "请先输入名称！", " \xE3\x80\x80\t"},
        {"毒品", "名称不可用！", ""},
        {"好毒品", "名称不可用！", ""},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        input->SetText(c.typed);
        manager->OnDoClick();
        EXPECT_EQ(Notice(), c.notice);
        EXPECT_EQ(input->text(), c.left);
    }
    // Editing the name keeps the last notice; only the next notice replaces it.
    ASSERT_TRUE(input->Focus());
    input->Insert("青");
    EXPECT_EQ(Notice(), "名称不可用！");
}

TEST_F(CreateManagerTest, ServiceRefusalsAndASecondPressWhileChecking)
{
    std::string reply = "{\"hit\":\"x\"}";
    WordControlServer server([&](const WordControlServer::Request&) {
        return WordControlServer::Reply{200, reply, std::chrono::milliseconds(300)};
    });
    Engine::Settings::SetString(WordControl::CheckHostSetting, server.Url());
    Build();
    auto settle = [&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (manager->Checking() && std::chrono::steady_clock::now() < until) Engine::Application::Step(1.0f / 30);
    };
    input->SetText("青山");
    manager->OnDoClick();
    manager->OnDoClick();
    EXPECT_TRUE(manager->Checking());
    settle();
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(Notice(), "名称不可用！");
    EXPECT_EQ(input->text(), "");

    reply = "\"1003\"";
    input->SetText("青山");
    manager->OnDoClick();
    settle();
    EXPECT_EQ(Notice(), "手机时间异常，请调整为正确北京时间！");
    EXPECT_EQ(input->text(), "青山");
}

// The creation screen of the real main scene, typed into and pressed as a player does.
class CreateScreenTest : public ShellTest::ShellSceneTest {
protected:
    void SetUp() override
    {
        ShellSceneTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(BootToTitle());
        GameControl::Instance->Create(1);
        ASSERT_TRUE(driver.Click(Box1 + "Yes")) << driver.refusal();
    }
    // Types the name and presses the create button; true once the stage is shown.
    bool Create(const std::string& name)
    {
        EXPECT_TRUE(driver.Type(Box3 + "Name", name)) << driver.refusal();
        EXPECT_TRUE(driver.Click(Box3 + "Do")) << driver.refusal();
        // A word check asked of the service waits for its answer, or for the local list.
        for (int i = 0; i < 500 && CreateManager::Instance->Checking(); ++i) {
            driver.StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        driver.StepFrames(1);
        return driver.IsActive("Canvas/StagePanel");
    }

    const std::string Box1 = "Canvas/CreatePanel/CreateForm/Step1Panel/Box/";
    const std::string Box3 = "Canvas/CreatePanel/CreateForm/Step3Panel/Box/";
    Engine::TestDriver driver{1.0f / 30};
};

// Five characters are refused on pressing create, with the typed text left to edit; four make the
// school.
TEST_F(CreateScreenTest, FiveCharactersAreRefusedAndStayTypedFourAreTaken)
{
    EXPECT_FALSE(Create("青山三四五"));
    EXPECT_EQ(driver.TextOf(Box3 + "Prompt"), "名称超过限制！");
    EXPECT_EQ(driver.TextOf(Box3 + "Name"), "青山三四五");
    EXPECT_TRUE(driver.IsActive(Box3));
    Engine::Sdl::Backend::Start({.audio = false});
    RenderShot::Shoot("create", "five-characters", {"CreatePanel"});

    ASSERT_TRUE(Create("青山三四")) << driver.TextOf(Box3 + "Prompt") << Lines();
    EXPECT_EQ(StageManager::Instance->SchoolInfo().Name(), "青山三四高中");
}

// The name is checked and kept as typed: a blank after four characters makes five, and a blank
// before the name stays in the school's name.
TEST_F(CreateScreenTest, BlanksAroundTheNameCountAndStay)
{
    EXPECT_FALSE(Create("青山三四 "));
    EXPECT_EQ(driver.TextOf(Box3 + "Prompt"), "名称超过限制！");
    EXPECT_EQ(driver.TextOf(Box3 + "Name"), "青山三四 ");

    ASSERT_TRUE(Create(" 青山")) << driver.TextOf(Box3 + "Prompt") << Lines();
    EXPECT_EQ(StageManager::Instance->SchoolInfo().Name(), " 青山高中");
}

} // namespace
