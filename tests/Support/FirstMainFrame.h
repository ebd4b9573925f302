#pragma once
// The program's start path run in this process, as src/main.cpp runs it, with the intro skipped
// as soon as it starts: the loading scene, the platform flow, then the main scene, until the
// main scene's first frame has been drawn in the window. For the start-up benchmark and the
// real-window test, each in a child process of its own (the engine's singletons live once).
#include <chrono>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/Sdl/Backend.h"
#include "Engine/Sdl/Window.h"
#include "Engine/Settings.h"
#include "Engine/VideoPlayer.h"
#include "Scripts/GameComponents.h"
#include "Scripts/SoundControl.h"

namespace StartProbe {

struct FirstMainFrame {
    bool reached = false;
    // The moment the first frame of the main scene was presented.
    std::chrono::steady_clock::time_point at;
    bool music = false;
    // The title screen is up.
    bool title = false;
    std::vector<std::string> errors;
};

inline FirstMainFrame RunToFirstMainFrame()
{
    FirstMainFrame seen;
    Engine::SetLogSink([&seen](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Error) seen.errors.emplace_back(line);
    });
    // A player who has accepted the agreement before: the flow's agreement step passes at once.
    Engine::Settings::SetInt("Talvek.AgrtFlag", 1);
    Engine::Settings::Save();
    RegisterGameComponents();
    Engine::Sdl::Backend::Start();
    Engine::Application::Init("load");
    // The intro is skipped the moment it starts.
    if (auto* canvas = Engine::GameObject::FindActive("Canvas"))
        if (auto* video = canvas->Find("Video")) video->GetComponent<Engine::VideoPlayer>()->loopPointReached.Invoke();
    Engine::Sdl::WindowOptions options;
    options.maxFrames = 600;
    int mainFrames = 0;
    options.afterFrame = [&seen, &mainFrames](Engine::Sdl::Window& window, int) {
        // The scene arrives at the end of a frame; its first own frame (start steps run, title
        // shown, music ordered) is the next one.
        if (Engine::SceneManager::ActiveScene().name() != "main" || ++mainFrames < 2) return;
        seen.at = std::chrono::steady_clock::now();
        seen.reached = true;
        seen.music = SoundControl::Instance && SoundControl::Instance->MusicAudio &&
                     SoundControl::Instance->MusicAudio->isPlaying();
        const Engine::GameObject* start = Engine::GameObject::FindActive("Canvas/StartPanel");
        seen.title = start && start->activeInHierarchy();
        window.Close();
    };
    Engine::Sdl::RunWindow(options);
    Engine::Sdl::Backend::Stop();
    Engine::SetLogSink({});
    return seen;
}

} // namespace StartProbe
