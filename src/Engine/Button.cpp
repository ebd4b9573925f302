/*
 * Passes a pointer click on to onClick if the button accepts it, and stamps the unscaled time at
 * each enabling.
 */
#include "Engine/Button.h"

#include "Engine/ComponentType.h"
#include "Engine/Time.h"

namespace Engine {

void Button::OnPointerClick(const PointerEvent&)
{
    if (AcceptsClick()) onClick.Invoke();
}

void Button::OnEnable() { shownAt_ = Time::unscaledTime(); }

void Button::Declare(FieldList& f)
{
    f.Add("interactable", &Button::interactable);
    f.Add("onClick", &Button::onClick);
}

} // namespace Engine
