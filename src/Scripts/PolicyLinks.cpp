/*
 * Opens one of the legal documents by name. A missing channel object, an unknown name and an empty
 * address all leave url empty, and then name itself goes to OpenDocument.
 */
#include "Scripts/PolicyLinks.h"

#include "Engine/Url.h"
#include "SDK/ChnlControl.h"

void OpenPolicy(const std::string& name)
{
    const Talvek::SDK::ChnlControl* chnl = Talvek::SDK::ChnlControl::Instance;
    const std::string url = !chnl               ? std::string()
                            : name == "privacy" ? chnl->PrivUrl()
                            : name == "service" ? chnl->ServUrl()
                                                : std::string();
    Engine::Url::OpenDocument(url.empty() ? name : url);
}
