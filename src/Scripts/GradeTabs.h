#pragma once
// The grade tabs of the class screens: tab i (0, 1, 2) of the container stands for class 3 - i
// and is shown only while that class exists and its national examination is not over; every
// other child is hidden. The chosen tab is tinted, every other shown tab opaque white.
#include <cstdint>
#include <functional>

#include "Engine/Color.h"

namespace Engine {
class GameObject;
}

namespace GradeTabs {

struct Choice {
    Engine::GameObject* tab = nullptr;
    std::int32_t grade = 0;
};

// Labels the shown tabs with their class names and binds each click to choose(grade, tab) (old
// listeners removed); answers the first shown tab, or no tab when no class can be shown.
Choice Build(Engine::GameObject* container,
             const std::function<void(std::int32_t grade, Engine::GameObject* tab)>& choose);
void Tint(Engine::GameObject* container, const Engine::GameObject* chosen, Engine::Color chose);

} // namespace GradeTabs
