#pragma once
// The built-in link service ("link"): the maker's player links (groups, each with a text to
// copy), fetched when it starts and shown when invoked.
#include "SDK/Base/LinkHandler.h"
#include "SDK/Chnl/LinkData.h"
#include "SDK/Chnl/LinkForm.h"
#include "SDK/Chnl/TlvListHandler.h"

namespace Talvek::SDK {

class TlvLinkHandler : public TlvListHandler<LinkHandler, LinkForm, LinkData> {
public:
    static constexpr const char* Template = "Prefab/LinkForm";

protected:
    const char* FormTemplate() const override { return Template; }
};

} // namespace Talvek::SDK
