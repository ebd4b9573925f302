#pragma once
// A sprite animation on an image: Show plays ShowSprites one per FrameTime seconds. With
// LoopFlag the frames repeat; without it the image hides after the last frame. With a loop draw
// (randomShow) the animation plays a drawn number of loops, hides for a drawn pause
// (randomTime, whole seconds), and shows again. The completed-loop count starts again at each
// Show, so every appearance plays the loops drawn for it.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Component.h"

namespace Engine {
class FieldList;
class Image;
} // namespace Engine

class FrameAnima : public Engine::Component {
public:
    bool LoopFlag = false;
    float FrameTime = 0.0f;
    Engine::Image* ShowImage = nullptr;
    std::vector<std::string> ShowSprites;
    std::vector<std::int32_t> randomTime;
    std::vector<std::int32_t> randomShow;

    void Show();
    // Raises std::out_of_range when a loop draw is configured and a bound list holds fewer
    // than two numbers; the cycle then stops.
    void Hide();
    void HandleImage(bool next);

    std::int32_t showIndex() const { return show_index; }
    std::int32_t loopsShown() const { return dicShowNumber; }
    std::int32_t loopsToShow() const { return showNumber; }

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
    void Update() override;

private:
    std::int32_t show_index = 0;
    float now_time = 0.0f;
    std::int32_t dicShowNumber = 0;
    std::int32_t showNumber = 0;
};
