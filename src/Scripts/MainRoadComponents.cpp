/*
 * Binds the classes of the main road screens to the strings by which the component registry knows
 * them. Each class is a template argument, so the screen headers are gathered here and callers
 * need only the one function declaration.
 */
#include "Scripts/MainRoadComponents.h"

#include "Engine/ComponentType.h"
#include "Scripts/AdmitControl.h"
#include "Scripts/BudgetControl.h"
#include "Scripts/CourseControl.h"
#include "Scripts/EhelpControl.h"
#include "Scripts/EmployControl.h"
#include "Scripts/EnrollControl.h"
#include "Scripts/HbuildControl.h"
#include "Scripts/HdetailControl.h"
#include "Scripts/HhelpControl.h"
#include "Scripts/HkeepControl.h"
#include "Scripts/HstateControl.h"
#include "Scripts/ScoreControl.h"
#include "Scripts/TstateControl.h"

void RegisterMainRoadComponents()
{
    // The string is what the templates refer to, and it is independent of the C++ name: renaming a
    // class leaves the templates working as long as its string stays, while changing the string
    // means changing the templates too. A new screen needs both its include and a line here.
    Engine::ComponentRegistry::Register<TstateControl>("TstateControl");
    Engine::ComponentRegistry::Register<EmployControl>("EmployControl");
    Engine::ComponentRegistry::Register<EnrollControl>("EnrollControl");
    Engine::ComponentRegistry::Register<EhelpControl>("EhelpControl");
    Engine::ComponentRegistry::Register<HhelpControl>("HhelpControl");
    Engine::ComponentRegistry::Register<BudgetControl>("BudgetControl");
    Engine::ComponentRegistry::Register<CourseControl>("CourseControl");
    Engine::ComponentRegistry::Register<HbuildControl>("HbuildControl");
    Engine::ComponentRegistry::Register<HdetailControl>("HdetailControl");
    Engine::ComponentRegistry::Register<AdmitControl>("AdmitControl");
    Engine::ComponentRegistry::Register<HkeepControl>("HkeepControl");
    Engine::ComponentRegistry::Register<HstateControl>("HstateControl");
    Engine::ComponentRegistry::Register<ScoreControl>("ScoreControl");
}
