#pragma once
// A store-review prompt service; its action is the prompt itself.
#include "SDK/Base/ServHandler.h"

namespace Talvek::SDK {

class CmtHandler : public ServHandler {
public:
    // Call() stays abstract: the implementation's action.
};

} // namespace Talvek::SDK
