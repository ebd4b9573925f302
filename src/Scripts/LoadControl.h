#pragma once
// The loading scene: plays the intro video, then starts the platform layer, runs the flow's
// "load" steps and loads the main scene, animating "Loading" meanwhile.
#include <cstdint>
#include <string>

#include "Engine/Component.h"

namespace Engine {
class FieldList;
class GameObject;
class Text;
class VideoPlayer;
} // namespace Engine

class LoadControl : public Engine::Component {
public:
    Engine::Text* LoadingText = nullptr;
    Engine::VideoPlayer* video = nullptr;
    // The panel that holds the loading text, shown once the intro has ended.
    Engine::GameObject* canvas = nullptr;

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;

private:
    void OnVideoEnd();
    // The platform layer cannot start: the reason is shown until the program quits.
    void Fail(const std::string& reason);
    // One step of the dot animation; repeats itself every 0.4 seconds.
    void ShowLoading();

    std::int32_t show_index = 0;
    bool started = false;
    bool failed = false;
};
