#pragma once
// Runs the real start-up scenes headless: the shipped resources (or a copy to damage), a fresh
// data directory and settings store, a silent audio device that says what plays, and the log
// captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Audio.h"
#include "Engine/Files.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Prefab.h"
#include "Engine/Quit.h"
#include "Engine/Resources.h"
#include "Engine/SaveWorker.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Settings.h"
#include "OwnDataDirectory.h"
#include "RootGuard.h"
#include "Scripts/Event/IEventManager.h"
#include "Scripts/GameComponents.h"
#include "Scripts/GameControl.h"
#include "Scripts/StageEntry.h"
#include "Scripts/StageManager.h"

namespace ShellTest {

// Voices that play until stopped.
struct Voice : Engine::IAudioVoice {
    bool playing = false;
    std::string clip;
    bool Play(std::string_view c, bool) override
    {
        clip = c;
        playing = true;
        return true;
    }
    void Stop() override { playing = false; }
    bool IsPlaying() const override { return playing; }
    void SetVolume(float) override {}
};

struct Device : Engine::IAudioDevice {
    std::vector<Voice*> music;
    std::unique_ptr<Engine::IAudioVoice> OpenVoice(Engine::AudioChannel channel) override
    {
        auto voice = std::make_unique<Voice>();
        if (channel == Engine::AudioChannel::Music) music.push_back(voice.get());
        return voice;
    }
};

class ShellSceneTest : public ::testing::Test {
protected:
    // The shipped resources, until a test uses a copy; the root before the test comes back after it.
    RootGuard root_guard{ShippedResources()};
    // Saves, settings and the word cache of one test are no other test's.
    OwnDataDirectory data_dir;

    void SetUp() override
    {
        Engine::Application::Reset();
        Engine::Quit::Clear();
        RegisterGameComponents();
        Engine::Audio::Install(device);
        Engine::SetLogSink([this](Engine::LogLevel level, std::string_view line) {
            logged.push_back({level, std::string(line)});
        });
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // One file in the test's own folder, also for a parameterised test, whose name holds slashes.
        std::string store = name;
        std::replace(store.begin(), store.end(), '/', '.');
        settings_file = Engine::Files::DataDirectory() / (store + ".db");
        Engine::Settings::Open(settings_file);
        Engine::Settings::DeleteAll();
        // Boot past the platform's agreement dialog; the title-flow tests clear this to meet it.
        Engine::Settings::SetInt(kAgreementKey, 1);
        copy = Engine::Files::DataDirectory() / "res-copy" / name;
    }
    static constexpr const char* kAgreementKey = "Talvek.AgrtFlag";

    void TearDown() override
    {
        // As the program does before it quits: the saves in flight are written first.
        Engine::SaveWorker::Wait();
        Engine::Application::Reset();
        Engine::Prefab::ClearCache();
        Engine::Audio::Install(nullptr);
        Engine::SetLogSink({});
        Engine::Quit::Clear();
    }

    // The program started again: a new world with the game's components, the store kept.
    void Restart()
    {
        Engine::Application::Reset();
        Engine::Quit::Clear();
        RegisterGameComponents();
    }

    // A copy of the resources the scenes need, to damage, used from now on.
    void UseCopy()
    {
        std::filesystem::remove_all(copy);
        std::filesystem::create_directories(copy);
        for (const char* part : {"Config", "Scene", "Prefab", "Theme"})
            std::filesystem::copy(shipped / part, copy / part, std::filesystem::copy_options::recursive);
        for (const char* file : {"sdk.flow", "sdk.chnl", "word.txt", "words.json"})
            std::filesystem::copy(shipped / file, copy / file);
        Engine::Resources::SetRoot(copy);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(copy / name) << text; }

    // Starts at the loading scene and runs frames until the main scene is active (or 300 pass).
    void Boot()
    {
        Engine::Application::Init("load");
        for (int i = 0; i < 300 && Engine::SceneManager::ActiveScene().name() != "main"; ++i)
            Engine::Application::Step(1.0f / 30);
        Engine::Application::Step(1.0f / 30); // the main scene's first frame runs its start steps
    }

    // Boots to the title with the game's own agreement accepted, as a player who agreed before.
    void BootToTitle()
    {
        Engine::Settings::SetInt(GameControl::AgreeFlagKey, 1);
        Boot();
        ASSERT_NE(GameControl::Instance, nullptr) << Lines();
    }

    // Joins the stage with a new school named name and closes its opening guide, dropping the
    // start date's events: the stage in state Work, as when the player first reaches the menu.
    void JoinPastGuide(const std::string& name, bool check)
    {
        ASSERT_TRUE(StageEntry::Join(name, check));
        Engine::Application::Step(1.0f / 30);
        Engine::SceneManager::ActiveScene().FindRoot("Canvas")->Find("StagePanel/GuideForm")->SetActive(false);
        StageManager::Instance->OnGuideCompleted();
        while (StageManager::Instance->EventManager().RemoveEvent()) {
        }
        ASSERT_EQ(StageManager::Instance->State(), StageState::Work);
    }

    bool AnyLogged(Engine::LogLevel level) const
    {
        for (const auto& [l, line] : logged)
            if (l == level) return true;
        return false;
    }
    std::string Lines() const
    {
        std::string all;
        for (const auto& [l, line] : logged) all += line + "\n";
        return all;
    }

    const std::filesystem::path shipped = ShippedResources();
    std::filesystem::path copy;
    // The settings database the test's shell runs on.
    std::filesystem::path settings_file;
    std::shared_ptr<Device> device = std::make_shared<Device>();
    std::vector<std::pair<Engine::LogLevel, std::string>> logged;
};

} // namespace ShellTest
