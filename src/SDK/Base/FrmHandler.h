#pragma once
// The forum page service; its action opens the page.
#include "SDK/Base/NetHandler.h"

namespace Talvek::SDK {

class FrmHandler : public NetHandler {
public:
    // Call() stays abstract: the implementation's action.
};

} // namespace Talvek::SDK
