#pragma once
// The recommended games service; its action shows the list.
#include "SDK/Base/NetHandler.h"

namespace Talvek::SDK {

class RecHandler : public NetHandler {
public:
    // Call() stays abstract: the implementation's action.
};

} // namespace Talvek::SDK
