#pragma once
// The remote switches of the channel: payment, ads, sharing, and the score and ranking servers.
#include <string>
#include <utility>

namespace Talvek::SDK {

class CtrlData {
public:
    bool CanPay() const { return can_pay; }
    bool CanAds() const { return can_ads; }
    bool CanShr() const { return can_shr; }
    const std::string& SaveUrl() const { return save_url; }
    const std::string& RankUrl() const { return rank_url; }
    bool CanSave() const { return !save_url.empty(); }
    bool CanRank() const { return !rank_url.empty(); }

    void Set(bool pay, bool ads, bool shr, std::string save, std::string rank)
    {
        can_pay = pay;
        can_ads = ads;
        can_shr = shr;
        save_url = std::move(save);
        rank_url = std::move(rank);
    }

private:
    bool can_pay = false;
    bool can_ads = false;
    bool can_shr = false;
    std::string save_url;
    std::string rank_url;
};

} // namespace Talvek::SDK
