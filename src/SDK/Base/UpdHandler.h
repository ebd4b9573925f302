#pragma once
// The update notice service; its action shows the notice when one is due.
#include "SDK/Base/NetHandler.h"

namespace Talvek::SDK {

class UpdHandler : public NetHandler {
public:
    // Call() stays abstract: the implementation's action.
};

} // namespace Talvek::SDK
