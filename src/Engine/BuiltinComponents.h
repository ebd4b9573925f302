#pragma once

namespace Engine {

// Registers the engine's own components under their class names; runs once, on the first
// lookup by name.
void RegisterBuiltinComponents();

} // namespace Engine
