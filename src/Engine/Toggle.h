#pragma once
// An on/off control. Its graphic (the check mark) is shown while it is on. In a group, turning
// one toggle on turns the others off, and a click cannot turn the last one off unless the
// group allows that.
#include "Engine/ClickHandler.h"
#include "Engine/Component.h"
#include "Engine/UiEvent.h"

namespace Engine {

class FieldList;
class GameObject;
class ToggleGroup;

class Toggle : public Component, public IClickHandler {
public:
    UiEvent<bool> onValueChanged;
    bool interactable = true;
    GameObject* graphic = nullptr;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return group_; }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEvent& event) override;
    bool AcceptsClick() const override { return isActiveAndEnabled() && interactable; }

    static void Declare(FieldList& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Apply(bool on, bool notify);

    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

} // namespace Engine
