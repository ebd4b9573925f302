#pragma once
// The remote switch service: its start fetches the switches; invoking it only confirms.
#include "SDK/Base/NetHandler.h"

#include "SDK/Base/CtrlData.h"

namespace Talvek::SDK {

class CtrlHandler : public NetHandler {
public:
    void Call() override { Back(); }
    SDK::CtrlData& CtrlData() { return ctrl_data; }
    const SDK::CtrlData& CtrlData() const { return ctrl_data; }

private:
    SDK::CtrlData ctrl_data;
};

} // namespace Talvek::SDK
