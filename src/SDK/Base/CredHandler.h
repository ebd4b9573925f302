#pragma once
// A credential service backed by a web document.
#include "SDK/Base/NetHandler.h"

namespace Talvek::SDK {

class CredHandler : public NetHandler {
public:
    // Call() stays abstract: the implementation's action.
};

} // namespace Talvek::SDK
