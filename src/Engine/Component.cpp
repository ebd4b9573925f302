/*
 * Switches a component on or off, passing only real changes to the lifecycle code.
 */
#include "Engine/Component.h"

#include "Engine/Lifecycle.h"

namespace Engine {

void Component::SetEnabled(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) Lifecycle::EnabledChanged(*this);
}

} // namespace Engine
