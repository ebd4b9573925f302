#pragma once
// A choice among texts. The caption shows the chosen option; a click opens or closes the
// option list (drawn by the renderer); choosing an option sets the value and closes it.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/ClickHandler.h"
#include "Engine/Component.h"
#include "Engine/UiEvent.h"

namespace Engine {

class FieldList;
class Text;

class Dropdown : public Component, public IClickHandler {
public:
    UiEvent<std::int32_t> onValueChanged;
    bool interactable = true;
    Text* captionText = nullptr;

    const std::vector<std::string>& options() const { return options_; }
    // Clearing also sets the value to 0 without an event.
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);

    std::int32_t value() const { return value_; }
    // Clamped to the options; raises onValueChanged when the value changes.
    void SetValue(std::int32_t value);
    void SetValueWithoutNotify(std::int32_t value);
    // Shows the chosen option's text in the caption.
    void RefreshShownValue();

    bool isExpanded() const { return expanded_; }
    void Show();
    void Hide() { expanded_ = false; }
    // An option picked from the open list.
    void Choose(std::int32_t index);

    void OnPointerClick(const PointerEvent& event) override;
    bool AcceptsClick() const override { return isActiveAndEnabled() && interactable; }

    static void Declare(FieldList& fields);

protected:
    void Awake() override { RefreshShownValue(); }
    void OnDisable() override { expanded_ = false; }

private:
    void Apply(std::int32_t value, bool notify);

    std::vector<std::string> options_;
    std::int32_t value_ = 0;
    bool expanded_ = false;
};

} // namespace Engine
