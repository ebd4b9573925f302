/*
 * Binds four screen classes to strings equal to their class names. Templates refer to the strings,
 * so a class that is renamed must keep its old string here.
 */
#include "Scripts/FinanceComponents.h"

#include "Engine/ComponentType.h"
#include "Scripts/LoanControl.h"
#include "Scripts/OverControl.h"
#include "Scripts/SheetControl.h"
#include "Scripts/SponsorControl.h"

void RegisterFinanceComponents()
{
    Engine::ComponentRegistry::Register<SheetControl>("SheetControl");
    Engine::ComponentRegistry::Register<OverControl>("OverControl");
    Engine::ComponentRegistry::Register<LoanControl>("LoanControl");
    Engine::ComponentRegistry::Register<SponsorControl>("SponsorControl");
}
