#pragma once
// The school policies in force, some for a limited number of days. A kind of policy may have a
// hidden default that is in force whenever the player has chosen no other policy of the kind.
#include <cstdint>
#include <map>

#include "Scripts/Data/CommonInfo.h"
#include "Scripts/Data/EffectSums.h"

namespace Velmora::Conf {
class SchoolPolicy;
} // namespace Velmora::Conf

namespace Velmora::Data {

class PolicyInfo : public CommonInfo {
public:
    explicit PolicyInfo(SchoolInfo& school) : CommonInfo(school) {}

    // Policy id -> days it stays in force; 0 or below is without end.
    const std::map<std::int32_t, std::int32_t>& PolicyDict() const { return _policy_dict; }

    bool HasExist(std::int32_t id) const { return _policy_dict.count(id) != 0; }
    // Days left, 0 when the policy is not in force.
    std::int32_t GetPolicy(std::int32_t id) const;
    // The hidden default of the kind of policy id (which must have a row), or nullptr.
    const Conf::SchoolPolicy* GetUnShow(std::int32_t id) const;
    // Puts the policy in force and takes its kind's hidden default out.
    void SetPolicy(std::int32_t id, std::int32_t day);
    // Takes the policy out and puts its kind's hidden default back.
    void DelPolicy(std::int32_t id);
    // Ids of 10000 and above act on class id / 10000 only.
    float GetEffect(std::int32_t grade, std::int32_t id) const;
    // GetEffect of every effect id at once.
    void CollectEffects(std::int32_t grade, EffectSums& sums) const;

    // Counts the timed policies down; one that runs out leaves its kind without a policy.
    void Dayhandle() override;

    void Reset() { _policy_dict.clear(); }
    void Init() override;
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

    RefreshEvent OnDataRefresh;
    ChangeEvent OnPolicyStop;

private:
    // fn(row) for every policy in force that acts on the class.
    template <typename Fn>
    void ForRows(std::int32_t grade, Fn fn) const;

    std::map<std::int32_t, std::int32_t> _policy_dict;
};

} // namespace Velmora::Data
