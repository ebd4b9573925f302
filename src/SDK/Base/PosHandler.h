#pragma once
// The position service: its start fetches where the player is; invoking it only confirms.
#include "SDK/Base/NetHandler.h"

#include "SDK/Base/PosData.h"

namespace Talvek::SDK {

class PosHandler : public NetHandler {
public:
    void Call() override { Back(); }
    SDK::PosData& PosData() { return pos_data; }
    const SDK::PosData& PosData() const { return pos_data; }

private:
    SDK::PosData pos_data;
};

} // namespace Talvek::SDK
