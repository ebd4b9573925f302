/*
 * Moves a uniform scale back and forth between two limits, one step per Update, with _direct_flag
 * carrying the direction between steps.
 */
#include "Code/Effect/ScaleAnimate.h"

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"

void ScaleAnimate::Update()
{
    if (OpenState) Animate(Engine::Time::deltaTime());
}

void ScaleAnimate::Animate(float frame)
{
    Engine::GameObject& obj = *gameObject();
    // Only x is read; y and z are overwritten to match it.
    const float s = obj.localScale().x;
    const float step = AnimateSpeed * frame;
    if (_direct_flag) {
        const float next = s + step;
        obj.SetLocalScale({next, next, next});
        // Landing exactly on the limit does not turn the pulse; passing it does. From 1.19 a step
        // of 0.02 gives 1.21, which is set back to 1.2 and shrinks next.
        if (next > MaximumSize) {
            obj.SetLocalScale({MaximumSize, MaximumSize, MaximumSize});
            _direct_flag = false;
        }
    } else {
        const float next = s - step;
        obj.SetLocalScale({next, next, next});
        if (next < MinimumSize) {
            obj.SetLocalScale({MinimumSize, MinimumSize, MinimumSize});
            _direct_flag = true;
        }
    }
}

void ScaleAnimate::Declare(Engine::FieldList& f)
{
    f.Add("OpenState", &ScaleAnimate::OpenState);
    f.Add("MinimumSize", &ScaleAnimate::MinimumSize);
    f.Add("MaximumSize", &ScaleAnimate::MaximumSize);
    f.Add("AnimateSpeed", &ScaleAnimate::AnimateSpeed);
}
