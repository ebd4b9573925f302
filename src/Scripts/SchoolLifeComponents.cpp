/*
 * Registers SstateControl under its own name as the registry's text key.
 */
#include "Scripts/SchoolLifeComponents.h"

#include "Engine/ComponentType.h"
#include "Scripts/SstateControl.h"

void RegisterSchoolLifeComponents() { Engine::ComponentRegistry::Register<SstateControl>("SstateControl"); }
