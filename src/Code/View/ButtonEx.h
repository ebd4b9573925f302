#pragma once
// Listener management of buttons and toggles. Templates wire no listeners, so every listener
// of a widget was added at run time and Setup and Clear remove them all.
#include <functional>

namespace Engine {
class Button;
class Toggle;
} // namespace Engine

class ButtonEx {
public:
    ButtonEx() = delete;

    static void Append(Engine::Button& btn, std::function<void()> call);
    static void Setup(Engine::Button& btn, std::function<void()> call);
    static void Clear(Engine::Button& btn);
    // Runs every click listener now, interactable or not.
    static void Click(Engine::Button& btn);
};

class ToggleEx {
public:
    ToggleEx() = delete;

    static void Append(Engine::Toggle& tg, std::function<void(bool)> call);
    static void Setup(Engine::Toggle& tg, std::function<void(bool)> call);
    static void Clear(Engine::Toggle& tg);
};
