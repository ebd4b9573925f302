#pragma once
// The state that the random incidents keep between days and across saves: per incident, how long
// its arguments stay, when its result is due, and the arguments themselves. The simulation makes
// every decision; the model only stores and counts.
#include <cstdint>
#include <map>

#include "Scripts/Data/CommonInfo.h"

namespace Velmora::Data {

// The record of one incident.
class ThingData : public BasicInfo {
public:
    ThingData() = default;
    explicit ThingData(std::int32_t id) : _id(id) {}

    std::int32_t ID() const { return _id; }
    std::int32_t KeepDay() const { return _keep_day; }
    void SetKeepDay(std::int32_t days) { _keep_day = days; }
    std::int32_t ResultDay() const { return _result_day; }
    void SetResultDay(std::int32_t days) { _result_day = days; }
    // Always a table; the simulation writes its own keys ("handle", "level", ...).
    Base::Table& Args() { return _args; }
    const Base::Table& Args() const { return _args; }
    void SetArgs(Base::Table args);

    // One day passes; true when the pending result falls due today.
    bool RefreshDay();

    void Reset();
    void Init() override { Reset(); }
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

private:
    std::int32_t _id = 0;
    std::int32_t _keep_day = 0;
    std::int32_t _result_day = 0;
    Base::Table _args = Base::Table::object();
};

class ThingInfo : public CommonInfo {
public:
    explicit ThingInfo(SchoolInfo& school) : CommonInfo(school) {}

    const std::map<std::int32_t, ThingData>& ThingDict() const { return _thing_dict; }
    // The record of incident id, made on first use.
    ThingData& GetThing(std::int32_t id);

    void Reset() { _thing_dict.clear(); }
    void Init() override { Reset(); }
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

private:
    std::map<std::int32_t, ThingData> _thing_dict;
};

} // namespace Velmora::Data
