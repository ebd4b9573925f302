/*
 * Switches a toggle on or off and keeps its graphic, its group and its listeners in step. Clicks
 * and both setters end in Apply, while enabling and disabling register the toggle with its group
 * and remove it again.
 */
#include "Engine/Toggle.h"

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/ToggleGroup.h"

namespace Engine {

void Toggle::SetIsOn(bool on) { Apply(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify)
{
    // Done before the early return, so the graphic is corrected even when the value stays the
    // same.
    if (graphic) graphic->SetActive(on);
    if (isOn_ == on) return;
    isOn_ = on;
    // isOn_ is already set here, and the group turns the others off before this toggle's listeners
    // run. Those others raise their own events even when notify is false.
    if (on && group_ && isActiveAndEnabled()) group_->TurnedOn(*this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group)
{
    // Leaves the old group while group_ still points to it; a disabled toggle is not registered
    // and joins the new group in OnEnable.
    if (group_ && isActiveAndEnabled()) group_->Unregister(*this);
    group_ = group;
    if (group_ && isActiveAndEnabled()) {
        group_->Register(*this);
        if (isOn_) group_->TurnedOn(*this);
    }
}

void Toggle::OnPointerClick(const PointerEvent&)
{
    if (!AcceptsClick()) return;
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::Awake()
{
    // The isOn field is bound straight to isOn_, bypassing Apply, so the graphic is matched to it
    // here.
    if (graphic) graphic->SetActive(isOn_);
}

void Toggle::OnEnable()
{
    if (group_) group_->Register(*this);
}

void Toggle::OnDisable()
{
    if (group_) group_->Unregister(*this);
}

void Toggle::Declare(FieldList& f)
{
    f.Add("isOn", &Toggle::isOn_);
    f.Add("interactable", &Toggle::interactable);
    f.Add("graphic", &Toggle::graphic);
    f.Add("group", &Toggle::group_);
    f.Add("onValueChanged", &Toggle::onValueChanged);
}

} // namespace Engine
