#include "Scripts/GameComponents.h"

#include "Code/View/UiComponents.h"
#include "Scripts/MainRoadComponents.h"
#include "Scripts/ShellComponents.h"
#include "Scripts/StageManager.h"
#include "Scripts/TitleFlowComponents.h"

void RegisterGameComponents()
{
    RegisterUiComponents();
    RegisterShellComponents();
    RegisterStageComponents();
    RegisterMainRoadComponents();
    RegisterTitleFlowComponents();
}
