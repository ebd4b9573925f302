#pragma once
// The built-in remote switch service ("ctrl"): fetches this game's and channel's switches from
// "url" when it starts. Until a good reply, every switch is off and both addresses are empty.
#include "SDK/Base/CtrlHandler.h"

namespace Talvek::SDK {

class TlvCtrlHandler : public CtrlHandler {
public:
    void Init(const Velmora::Base::Table& args) override;
    // A document lacking a switch, or with a flag that is not an integer, changes nothing.
    void Parse(const std::string& data) override;
};

} // namespace Talvek::SDK
