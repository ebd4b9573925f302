/*
 * Connects component names to C++ types in the engine's registry, with one call for each of two
 * engine classes and six shell scripts.
 */
#include "Scripts/ShellComponents.h"

#include "Engine/Audio.h"
#include "Engine/ComponentType.h"
#include "Engine/VideoPlayer.h"
#include "Scripts/GameControl.h"
#include "Scripts/HandleControl.h"
#include "Scripts/LoadControl.h"
#include "Scripts/PermitControl.h"
#include "Scripts/SoundControl.h"
#include "Scripts/Work/EngineControl.h"

void RegisterShellComponents()
{
    // The engine registers only its widgets; the scenes also place these two of its components.
    Engine::ComponentRegistry::Register<Engine::VideoPlayer>("VideoPlayer");
    Engine::ComponentRegistry::Register<Engine::AudioSource>("AudioSource");
    // The string is the lookup key and is independent of the class name, so a class can be renamed
    // here without touching scene files as long as its string stays the same.
    Engine::ComponentRegistry::Register<EngineControl>("EngineControl");
    Engine::ComponentRegistry::Register<LoadControl>("LoadControl");
    Engine::ComponentRegistry::Register<PermitControl>("PermitControl");
    Engine::ComponentRegistry::Register<GameControl>("GameControl");
    Engine::ComponentRegistry::Register<SoundControl>("SoundControl");
    Engine::ComponentRegistry::Register<HandleControl>("HandleControl");
}
