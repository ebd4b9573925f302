#pragma once
// The link list service (chat groups and pages); its action shows the list.
#include "SDK/Base/NetHandler.h"

namespace Talvek::SDK {

class LinkHandler : public NetHandler {
public:
    // Call() stays abstract: the implementation's action.
};

} // namespace Talvek::SDK
