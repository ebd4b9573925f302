/*
 * Binds text names to component classes, so that configuration and panel templates can ask for a
 * class the calling code does not mention. The name and the class are two separate arguments, and
 * nothing here checks one against the other. Renaming a class therefore leaves its registered name
 * as it was, while changing the text means changing the data that uses it too.
 */
#include "SDK/SdkComponents.h"

#include "Engine/ComponentType.h"
#include "SDK/Chnl/AgrtForm.h"
#include "SDK/Chnl/FupdForm.h"
#include "SDK/Chnl/HyperLink.h"
#include "SDK/Chnl/LinkPage.h"
#include "SDK/Chnl/NupdForm.h"
#include "SDK/Chnl/RecPage.h"
#include "SDK/Chnl/ServiceStatHandler.h"
#include "SDK/Chnl/StoreFcmHandler.h"
#include "SDK/Chnl/TlvAgrtHandler.h"
#include "SDK/Chnl/TlvCtrlHandler.h"
#include "SDK/Chnl/TlvFrmHandler.h"
#include "SDK/Chnl/TlvLinkHandler.h"
#include "SDK/Chnl/TlvLoginHandler.h"
#include "SDK/Chnl/TlvPbzHandler.h"
#include "SDK/Chnl/TlvPosHandler.h"
#include "SDK/Chnl/TlvRecHandler.h"
#include "SDK/Chnl/TlvUpdHandler.h"
#include "SDK/Chnl/VideoAdsHandler.h"

void RegisterSdkComponents()
{
    using Engine::ComponentRegistry;
    using namespace Talvek::SDK;
    // Services are registered with their namespace in the name, and a channel table entry has to
    // spell it the same way.
    ComponentRegistry::Register<TlvAgrtHandler>("Talvek.SDK.TlvAgrtHandler");
    ComponentRegistry::Register<TlvLoginHandler>("Talvek.SDK.TlvLoginHandler");
    ComponentRegistry::Register<TlvCtrlHandler>("Talvek.SDK.TlvCtrlHandler");
    ComponentRegistry::Register<TlvPosHandler>("Talvek.SDK.TlvPosHandler");
    ComponentRegistry::Register<TlvFrmHandler>("Talvek.SDK.TlvFrmHandler");
    ComponentRegistry::Register<TlvUpdHandler>("Talvek.SDK.TlvUpdHandler");
    ComponentRegistry::Register<TlvLinkHandler>("Talvek.SDK.TlvLinkHandler");
    ComponentRegistry::Register<TlvRecHandler>("Talvek.SDK.TlvRecHandler");
    ComponentRegistry::Register<TlvPbzHandler>("Talvek.SDK.TlvPbzHandler");
    ComponentRegistry::Register<VideoAdsHandler>("Talvek.SDK.VideoAdsHandler");
    ComponentRegistry::Register<StoreFcmHandler>("Talvek.SDK.StoreFcmHandler");
    ComponentRegistry::Register<ServiceStatHandler>("Talvek.SDK.ServiceStatHandler");
    // From here on the names carry no namespace, although the classes are found through the same
    // using directive. LinkForm and RecForm have no include of their own above; they come in
    // through the other headers.
    ComponentRegistry::Register<AgrtForm>("AgrtForm");
    ComponentRegistry::Register<HyperLink>("HyperLink");
    ComponentRegistry::Register<FupdForm>("FupdForm");
    ComponentRegistry::Register<NupdForm>("NupdForm");
    ComponentRegistry::Register<LinkForm>("LinkForm");
    ComponentRegistry::Register<RecForm>("RecForm");
    ComponentRegistry::Register<LinkPage>("LinkPage");
    ComponentRegistry::Register<RecPage>("RecPage");
}
