/*
 * Steps an image through its sprite list on a timer kept in Update. Show rewinds and draws frame
 * 0, Update advances through HandleImage, and HandleImage ends a run by calling Hide. When
 * randomShow is set, Hide also draws the next pause and loop count and schedules Show, which
 * closes the cycle.
 */
#include "Code/View/FrameAnima.h"

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Random.h"
#include "Engine/Time.h"

void FrameAnima::Awake()
{
    // With a loop draw the cycle opens with a pause: the image is hidden first and Show follows
    // after the drawn time.
    if (!randomShow.empty()) Hide();
}

void FrameAnima::Hide()
{
    if (ShowImage) ShowImage->gameObject()->SetActive(false);
    if (randomShow.empty()) return;
    const std::int32_t pause = Engine::Random::Range(randomTime.at(0), randomTime.at(1));
    showNumber = Engine::Random::Range(randomShow.at(0), randomShow.at(1));
    Invoke([this] { Show(); }, static_cast<float>(pause));
}

void FrameAnima::Show()
{
    if (ShowImage) ShowImage->gameObject()->SetActive(true);
    show_index = 0;
    now_time = 0.0f;
    dicShowNumber = 0;
    HandleImage(false);
}

void FrameAnima::Update()
{
    if (!ShowImage || !ShowImage->gameObject()->activeInHierarchy()) return;
    now_time += Engine::Time::deltaTime();
    if (now_time > FrameTime) {
        // The excess is dropped, not carried over: with FrameTime 0.1 and frames of 0.04 s the
        // sprite changes on every third frame, at 0.12 s.
        now_time = 0.0f;
        HandleImage(true);
    }
}

void FrameAnima::HandleImage(bool next)
{
    if (next) ++show_index;
    const auto frames = static_cast<std::int32_t>(ShowSprites.size());
    if (show_index >= frames && LoopFlag) {
        show_index = 0;
        ++dicShowNumber;
        if (!randomShow.empty() && dicShowNumber > showNumber) {
            Hide();
            return;
        }
    }
    // An empty sprite list fails this test even when looping, since index 0 is not below 0 frames,
    // so the image hides.
    if (show_index < frames) {
        if (ShowImage) ShowImage->sprite = ShowSprites[static_cast<std::size_t>(show_index)];
    } else {
        Hide();
    }
}

void FrameAnima::Declare(Engine::FieldList& f)
{
    f.Add("LoopFlag", &FrameAnima::LoopFlag);
    f.Add("FrameTime", &FrameAnima::FrameTime);
    f.Add("ShowImage", &FrameAnima::ShowImage);
    f.Add("ShowSprites", &FrameAnima::ShowSprites);
    f.Add("randomTime", &FrameAnima::randomTime);
    f.Add("randomShow", &FrameAnima::randomShow);
}
