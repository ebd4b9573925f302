#include "Scripts/ImageControl.h"

#include "Engine/ComponentType.h"
#include "Engine/Image.h"
#include "Engine/Scheduler.h"

namespace {

constexpr float kStepSeconds = 0.1f;
// Alpha in hundredths: from 40 up 30 steps to 70, then down 30 steps to 40. Counted in whole
// steps so that hours of cycling never drift from these values.
constexpr int kLowAlpha = 40;
constexpr int kRiseSteps = 30;

} // namespace

void ImageControl::Declare(Engine::FieldList& f)
{
    f.Add("ShowImage", &ImageControl::ShowImage);
    f.Add("ShowSprites", &ImageControl::ShowSprites);
}

void ImageControl::OnEnable()
{
    StopCoroutine(_show_routine);
    _show_routine = StartCoroutine(ShowRun());
}

void ImageControl::OnDisable()
{
    StopCoroutine(_show_routine);
    _show_routine = {};
}

bool ImageControl::Running() const { return Engine::Scheduler::IsRunning(_show_routine); }

Engine::Routine ImageControl::ShowRun()
{
    std::size_t index = 0;
    while (ShowImage && !ShowSprites.empty()) {
        // Wraps after the last picture, and stays inside a list changed while a picture showed.
        index %= ShowSprites.size();
        ShowImage->sprite = ShowSprites[index];
        for (int step = 1; step <= 2 * kRiseSteps; ++step) {
            const int hundredths = kLowAlpha + (step <= kRiseSteps ? step : 2 * kRiseSteps - step);
            ShowImage->color = Engine::Color{1.0f, 1.0f, 1.0f, static_cast<float>(hundredths) / 100.0f};
            Engine::WaitSeconds wait{kStepSeconds};
            co_await wait;
        }
        ++index;
    }
}
