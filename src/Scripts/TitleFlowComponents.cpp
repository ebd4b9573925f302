#include "Scripts/TitleFlowComponents.h"

#include "Engine/ComponentType.h"
#include "SDK/Chnl/AgrtForm.h"
#include "SDK/Chnl/HyperLink.h"
#include "SDK/Chnl/TlvAgrtHandler.h"
#include "SDK/Chnl/TlvPbzHandler.h"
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
    ComponentRegistry::Register<Talvek::SDK::TlvAgrtHandler>("Talvek.SDK.TlvAgrtHandler");
    ComponentRegistry::Register<Talvek::SDK::TlvPbzHandler>("Talvek.SDK.TlvPbzHandler");
    ComponentRegistry::Register<Talvek::SDK::AgrtForm>("AgrtForm");
    ComponentRegistry::Register<Talvek::SDK::HyperLink>("HyperLink");
    ComponentRegistry::Register<StartManager>("StartManager");
    ComponentRegistry::Register<SaveControl>("SaveControl");
    ComponentRegistry::Register<CreateManager>("CreateManager");
    ComponentRegistry::Register<WordControl>("WordControl");
    ComponentRegistry::Register<GuideControl>("GuideControl");
    ComponentRegistry::Register<TipsControl>("TipsControl");
    ComponentRegistry::Register<ShowControl>("ShowControl");
}
