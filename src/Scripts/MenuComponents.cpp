/*
 * Does for the menu hub's screens what the main road registration does for its own: one call
 * enters them in the component registry. The two sets have no class in common, so a screen belongs
 * in one function or the other. Nothing is created here; the function only records which class
 * stands behind which name.
 */
#include "Scripts/MenuComponents.h"

#include "Engine/ComponentType.h"
#include "Scripts/AchieveControl.h"
#include "Scripts/CorporControl.h"
#include "Scripts/NameControl.h"
#include "Scripts/PastControl.h"
#include "Scripts/PointControl.h"
#include "Scripts/PolicyControl.h"
#include "Scripts/PrestigeControl.h"
#include "Scripts/RankControl.h"
#include "Scripts/ScourseControl.h"
#include "Scripts/SdetailControl.h"
#include "Scripts/SetupControl.h"
#include "Scripts/SpreadControl.h"
#include "Scripts/StatusControl.h"
#include "Scripts/TdetailControl.h"
#include "Scripts/ThelpControl.h"
#include "Scripts/TretireControl.h"
#include "Scripts/TwageControl.h"

void RegisterMenuComponents()
{
    using Engine::ComponentRegistry;
    // The compiler checks the class but not the text beside it, so a misspelt or swapped string
    // still builds and shows only when a template is used.
    ComponentRegistry::Register<ThelpControl>("ThelpControl");
    ComponentRegistry::Register<TwageControl>("TwageControl");
    ComponentRegistry::Register<TretireControl>("TretireControl");
    ComponentRegistry::Register<SdetailControl>("SdetailControl");
    ComponentRegistry::Register<ScourseControl>("ScourseControl");
    ComponentRegistry::Register<AchieveControl>("AchieveControl");
    ComponentRegistry::Register<PastControl>("PastControl");
    ComponentRegistry::Register<PointControl>("PointControl");
    ComponentRegistry::Register<PrestigeControl>("PrestigeControl");
    ComponentRegistry::Register<SetupControl>("SetupControl");
    ComponentRegistry::Register<SpreadControl>("SpreadControl");
    ComponentRegistry::Register<CorporControl>("CorporControl");
    ComponentRegistry::Register<PolicyControl>("PolicyControl");
    ComponentRegistry::Register<TdetailControl>("TdetailControl");
    // NameControl also passes this same text to its NameScreening as the owner in log messages.
    // The two literals are separate, and changing one does not change the other.
    ComponentRegistry::Register<NameControl>("NameControl");
    ComponentRegistry::Register<StatusControl>("StatusControl");
    ComponentRegistry::Register<RankControl>("RankControl");
}
