#pragma once
// The advertising service: full-screen and rewarded videos; invoking it only confirms.
#include "SDK/Base/ServHandler.h"

#include <string>
#include <utility>

#include "SDK/Base/AdvertCode.h"

namespace Talvek::SDK {

class AdsHandler : public ServHandler {
public:
    void Call() override { Back(); }
    virtual bool CanInsert() = 0;
    virtual bool CanReward() = 0;
    virtual bool ShowInsert(AdCallback call) = 0;
    virtual bool ShowReward(AdCallback call) = 0;
    // Delivers an ad result at most once per show request.
    virtual void DoShowback(AdvertCode code)
    {
        AdCallback call = std::exchange(ad_call, nullptr);
        if (call) call(code);
    }

    AdCallback ad_call;
    std::string insert_id;
    std::string reward_id;
};

} // namespace Talvek::SDK
