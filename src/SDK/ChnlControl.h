#pragma once
// The registry of the platform services of one distribution channel, and the game's only way to
// them. It lives on the persistent "SDK" object, creates each service from the channel table
// ("sdk.chnl") by the class name the table gives, completes absent services at once, and offers
// typed getters that fall back to empty text, false or nothing when this channel lacks a service.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "SDK/Base/AdvertCode.h"
#include "SDK/Base/FetchBudget.h"
#include "SDK/Base/ServHandler.h"
#include "Scripts/Base/TableValue.h"

namespace Talvek::SDK {

class ChnlControl : public Engine::Component {
public:
    // Set when the component wakes.
    static ChnlControl* Instance;

    // Keeps the channel table and reads "plat", "chnl" and "game"; SdkError when one is missing
    // or not an integer.
    void Init(const Velmora::Base::Table& table);
    // Creates, registers and starts the service (the entry "<service>_<country>" replaces the
    // plain one on devices in that country); a service with no entry, or whose class is not a
    // service of this layer, completes at once and stays unregistered.
    void Init(const std::string& service, ServCallback back);
    // Invokes a registered service; an unregistered one completes at once.
    void Call(const std::string& service, ServCallback back);
    ServHandler* Get(std::string_view service) const;
    // The country of entry overrides: the position service's when one is registered, else the
    // device's region.
    std::string Cnty() const;
    // While the "load" flow runs, its fetches share one wait for their host (NetHandler::
    // StartupBound); the flow opens and closes it. None outside that flow: a later fetch, the
    // "work" flow's included, has only its own time-out.
    void OpenStartupBudget();
    void CloseStartupBudget() { startup_budget.reset(); }
    FetchBudget* StartupBudget() const { return startup_budget.get(); }

    std::int32_t Plat() const { return plat; }
    std::int32_t Chnl() const { return chnl; }
    std::int32_t Game() const { return game; }

    std::string PrivUrl() const;
    std::string ServUrl() const;
    std::string IP() const;
    std::string City() const;
    std::string Area() const;
    std::string UserName() const;
    std::string UserHead() const;
    std::string UserToken() const;
    std::string UserID() const;
    std::string OpenID() const;
    std::string UnionID() const;
    bool CanPay() const;
    bool CanAds() const;
    bool CanShr() const;
    std::string SaveUrl() const;
    std::string RankUrl() const;

    bool CanInsert() const;
    bool CanReward() const;
    // Without an ads service the callback receives AdvertCode::None at once; the answer is false.
    bool ShowInsert(AdCallback call) const;
    bool ShowReward(AdCallback call) const;
    bool CheckWord(const std::string& info, std::string& word) const;
    void AppendStat(const std::string& key) const;
    void AppendStat(const std::string& key, int value) const;
    void AppendStat(const std::string& key, const std::string& value) const;
    void OpenPanel(const std::string& panel_name) const;
    void ClosePanel(const std::string& panel_name) const;

    void CallAgrt(ServCallback back) { Call("agrt", std::move(back)); }
    void CallFcm(ServCallback back) { Call("fcm", std::move(back)); }
    void CallReg(ServCallback back) { Call("reg", std::move(back)); }
    void CallUpd(ServCallback back) { Call("upd", std::move(back)); }
    void CallCmt(ServCallback back) { Call("cmt", std::move(back)); }
    void CallFrm(ServCallback back) { Call("frm", std::move(back)); }
    void CallRec(ServCallback back) { Call("rec", std::move(back)); }
    void CallLink(ServCallback back) { Call("link", std::move(back)); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The service registered under name when it is of family T.
    template <typename T>
    T* Family(std::string_view name) const
    {
        return dynamic_cast<T*>(Get(name));
    }

    std::int32_t plat = 0;
    std::int32_t chnl = 0;
    std::int32_t game = 0;
    Velmora::Base::Table args = Velmora::Base::Table::object();
    std::map<std::string, ServHandler*, std::less<>> servs;
    std::shared_ptr<FetchBudget> startup_budget;
};

} // namespace Talvek::SDK
