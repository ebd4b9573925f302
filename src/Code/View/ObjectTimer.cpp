/*
 * Adds up frame time in Update and deactivates its own object once ShowTime is exceeded, zeroing
 * the sum for the next activation.
 */
#include "Code/View/ObjectTimer.h"

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"

void ObjectTimer::Update()
{
    _now_time += Engine::Time::deltaTime();
    if (_now_time > ShowTime) {
        gameObject()->SetActive(false);
        _now_time = 0.0f;
    }
}

void ObjectTimer::Declare(Engine::FieldList& f) { f.Add("ShowTime", &ObjectTimer::ShowTime); }
