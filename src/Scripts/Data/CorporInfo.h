#pragma once
// The student clubs that exist; each adds the effects of its row.
#include <cstdint>
#include <map>

#include "Scripts/Data/CommonInfo.h"
#include "Scripts/Data/EffectSums.h"

namespace Velmora::Data {

class CorporInfo : public CommonInfo {
public:
    explicit CorporInfo(SchoolInfo& school) : CommonInfo(school) {}

    // Club id -> 0; only the presence of the id counts.
    const std::map<std::int32_t, std::int32_t>& CorporDict() const { return _corpor_dict; }

    bool HasExist(std::int32_t id) const { return _corpor_dict.count(id) != 0; }
    void AddCorpor(std::int32_t id) { _corpor_dict[id] = 0; }
    void DelCorpor(std::int32_t id) { _corpor_dict.erase(id); }
    // A saved club that the tables no longer hold counts 0.
    float GetEffect(std::int32_t id) const;
    // GetEffect of every effect id at once.
    void CollectEffects(EffectSums& sums) const;

    void Reset() { _corpor_dict.clear(); }
    void Init() override { Reset(); }
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

private:
    // fn(row) for every club the tables hold.
    template <typename Fn>
    void ForRows(Fn fn) const;

    std::map<std::int32_t, std::int32_t> _corpor_dict;
};

} // namespace Velmora::Data
