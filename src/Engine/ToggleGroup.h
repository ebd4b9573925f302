#pragma once
// Keeps at most one of its enabled toggles on.
#include <vector>

#include "Engine/Component.h"

namespace Engine {

class FieldList;
class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // The first toggle that is on; nullptr when none.
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    void SetAllTogglesOff();

    static void Declare(FieldList& fields);

protected:
    void OnDestroy() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Turns every other member off, raising their change events.
    void TurnedOn(Toggle& toggle);

    std::vector<Toggle*> toggles_;
};

} // namespace Engine
