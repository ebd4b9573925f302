/*
 * Wires and fires the listeners of buttons and toggles through their events. Setup is Clear
 * followed by Append, so the given call ends up as the sole listener, while Append alone stacks
 * another one on those already there.
 */
#include "Code/View/ButtonEx.h"

#include "Engine/Button.h"
#include "Engine/Toggle.h"

void ButtonEx::Append(Engine::Button& btn, std::function<void()> call) { btn.onClick.AddListener(std::move(call)); }

void ButtonEx::Setup(Engine::Button& btn, std::function<void()> call)
{
    Clear(btn);
    Append(btn, std::move(call));
}

void ButtonEx::Clear(Engine::Button& btn) { btn.onClick.RemoveAllListeners(); }

void ButtonEx::Click(Engine::Button& btn) { btn.onClick.Invoke(); }

void ToggleEx::Append(Engine::Toggle& tg, std::function<void(bool)> call)
{
    tg.onValueChanged.AddListener(std::move(call));
}

void ToggleEx::Setup(Engine::Toggle& tg, std::function<void(bool)> call)
{
    Clear(tg);
    Append(tg, std::move(call));
}

void ToggleEx::Clear(Engine::Toggle& tg) { tg.onValueChanged.RemoveAllListeners(); }
