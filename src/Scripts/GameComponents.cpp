/*
 * Calls the registration function of each component group in turn and registers nothing itself. A
 * new group needs its call added here to be covered by the one call the program makes at startup.
 */
#include "Scripts/GameComponents.h"

#include "Code/View/UiComponents.h"
#include "Scripts/FinanceComponents.h"
#include "Scripts/MainRoadComponents.h"
#include "Scripts/MenuComponents.h"
#include "Scripts/SchoolLifeComponents.h"
#include "Scripts/ShellComponents.h"
#include "Scripts/StageManager.h"
#include "Scripts/TitleFlowComponents.h"

void RegisterGameComponents()
{
    RegisterUiComponents();
    RegisterShellComponents();
    RegisterStageComponents();
    RegisterMainRoadComponents();
    RegisterFinanceComponents();
    RegisterSchoolLifeComponents();
    RegisterMenuComponents();
    RegisterTitleFlowComponents();
}
