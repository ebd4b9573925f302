/*
 * Keeps the index of the chosen option and mirrors its text in the caption. The setters and Choose
 * all end in Apply, which alone clamps the index and raises the event.
 */
#include "Engine/Dropdown.h"

#include <algorithm>

#include "Engine/ComponentType.h"
#include "Engine/Text.h"

namespace Engine {

void Dropdown::ClearOptions()
{
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

// The value stays as it is, so filling an empty list at value 0 puts the first new option in the
// caption.
void Dropdown::AddOptions(const std::vector<std::string>& options)
{
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::SetValue(std::int32_t value) { Apply(value, true); }

void Dropdown::SetValueWithoutNotify(std::int32_t value) { Apply(value, false); }

void Dropdown::Apply(std::int32_t value, bool notify)
{
    const auto last = static_cast<std::int32_t>(options_.size()) - 1;
    // With no options last is -1, and raising it to 0 keeps the clamp bounds in order. With three
    // options, 7 becomes 2.
    value = std::clamp(value, 0, std::max(last, 0));
    if (value == value_) return;
    value_ = value;
    RefreshShownValue();
    // Raised last, so listeners already see the new value and caption.
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue()
{
    if (!captionText) return;
    const auto index = static_cast<std::size_t>(value_);
    // A value loaded from a template bypasses Apply; out of range, it shows an empty caption. A
    // negative one becomes a huge index and fails the same test.
    captionText->SetText(index < options_.size() ? options_[index] : std::string());
}

void Dropdown::Show()
{
    if (AcceptsClick()) expanded_ = true;
}

void Dropdown::Choose(std::int32_t index)
{
    // Closed first, so listeners find the list shut, and picking the current option still closes
    // it.
    expanded_ = false;
    SetValue(index);
}

void Dropdown::OnPointerClick(const PointerEvent&)
{
    if (!AcceptsClick()) return;
    if (expanded_) Hide();
    else Show();
}

void Dropdown::Declare(FieldList& f)
{
    f.Add("options", &Dropdown::options_);
    f.Add("value", &Dropdown::value_);
    f.Add("interactable", &Dropdown::interactable);
    f.Add("captionText", &Dropdown::captionText);
    f.Add("onValueChanged", &Dropdown::onValueChanged);
}

} // namespace Engine
