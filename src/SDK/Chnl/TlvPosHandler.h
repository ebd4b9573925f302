#pragma once
// The built-in position service ("pos"): fetches the device's address, city, region and country
// from "url" when it starts; the country then chooses the channel table's country entries for
// the services started after the reply.
#include "SDK/Base/PosHandler.h"

namespace Talvek::SDK {

class TlvPosHandler : public PosHandler {
public:
    void Init(const Velmora::Base::Table& args) override;
    // A document lacking one of "ip", "city", "region", "country" changes nothing.
    void Parse(const std::string& data) override;
};

} // namespace Talvek::SDK
