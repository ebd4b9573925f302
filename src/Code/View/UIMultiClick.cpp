/*
 * Counts quick clicks through a listener that Awake puts on the object's button. The gap is
 * measured from the previous click, not the first, so a whole run may last longer than half a
 * second.
 */
#include "Code/View/UIMultiClick.h"

#include <chrono>

#include "Engine/Button.h"
#include "Engine/ComponentType.h"

void UIMultiClick::Awake()
{
    _click_coumt = 0;
    _click_time = Engine::Device::Now();
    if (auto* button = GetComponent<Engine::Button>()) button->onClick.AddListener([this] { OnButtonClick(); });
}

void UIMultiClick::OnButtonClick()
{
    const auto now = Engine::Device::Now();
    const auto gap = now - _click_time;
    _click_time = now;
    if (gap > std::chrono::milliseconds(500)) _click_coumt = 1;
    else ++_click_coumt;
    // With ClickCount 3, clicks at 0, 400 and 800 ms fire the event; the count is zeroed first, so
    // a fourth at 1000 ms counts as 1.
    if (_click_coumt >= ClickCount) {
        _click_coumt = 0;
        OnMultiClick.Invoke();
    }
}

void UIMultiClick::Declare(Engine::FieldList& f) { f.Add("ClickCount", &UIMultiClick::ClickCount); }
