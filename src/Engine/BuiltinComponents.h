#pragma once

namespace Engine {

// Registers the engine's own components under their class names: on the first lookup by name,
// and again when the registry is cleared.
void RegisterBuiltinComponents();

} // namespace Engine
