/*
 * Keeps a list of registered toggles it does not own and switches the others off when one reports
 * that it was turned on. Toggles add and remove themselves through Register and Unregister.
 */
#include "Engine/ToggleGroup.h"

#include <algorithm>

#include "Engine/ComponentType.h"
#include "Engine/Toggle.h"

namespace Engine {

Toggle* ToggleGroup::ActiveToggle() const
{
    auto it = std::find_if(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
    return it == toggles_.end() ? nullptr : *it;
}

void ToggleGroup::SetAllTogglesOff()
{
    const bool allowed = allowSwitchOff;
    allowSwitchOff = true;
    // Walks a copy, because SetIsOn runs listeners that may enable, disable or regroup toggles and
    // so change toggles_.
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->SetIsOn(false);
    allowSwitchOff = allowed;
}

void ToggleGroup::Register(Toggle& toggle)
{
    // Registering twice has no effect, so a toggle is listed once.
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(toggles_, &toggle); }

void ToggleGroup::TurnedOn(Toggle& toggle)
{
    // This does not recurse: Apply reports to the group only when a toggle turns on, and here they
    // only turn off.
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != &toggle) t->SetIsOn(false);
}

void ToggleGroup::OnDestroy()
{
    // The toggles still listed forget the group, so their later OnDisable skips it.
    for (Toggle* t : toggles_) t->group_ = nullptr;
    toggles_.clear();
}

void ToggleGroup::Declare(FieldList& f) { f.Add("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

} // namespace Engine
