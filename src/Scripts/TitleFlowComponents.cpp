/*
 * Makes the title flow's component classes available by name, starting with those of the SDK.
 */
#include "Scripts/TitleFlowComponents.h"

#include "Engine/ComponentType.h"
#include "SDK/SdkComponents.h"
#include "Scripts/CreateManager.h"
#include "Scripts/GuideControl.h"
#include "Scripts/SaveControl.h"
#include "Scripts/ShowControl.h"
#include "Scripts/StartManager.h"
#include "Scripts/TipsControl.h"
#include "Scripts/WordControl.h"

void RegisterTitleFlowComponents()
{
    using Engine::ComponentRegistry;
    RegisterSdkComponents();
    // Each string is the key that scenes and templates refer to, so renaming a class must leave
    // its string alone, or the two no longer match.
    ComponentRegistry::Register<StartManager>("StartManager");
    ComponentRegistry::Register<SaveControl>("SaveControl");
    ComponentRegistry::Register<CreateManager>("CreateManager");
    ComponentRegistry::Register<WordControl>("WordControl");
    ComponentRegistry::Register<GuideControl>("GuideControl");
    ComponentRegistry::Register<TipsControl>("TipsControl");
    ComponentRegistry::Register<ShowControl>("ShowControl");
}
