#pragma once
// A data object that keeps further data objects of its root by integer id. Callers and subclasses
// add entries through Datas(); the map holds the objects.
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>

#include "Code/Game/ViceData.h"

template <typename T1, typename T2, typename T3>
requires std::derived_from<T3, ViceData<T1, T2>>
class ViceMgr : public ViceData<T1, T2> {
public:
    using DataMap = std::map<std::int32_t, std::shared_ptr<T3>>;

    DataMap& Datas() { return datas; }
    const DataMap& Datas() const { return datas; }

    // None when the id is not there; never adds it.
    virtual std::shared_ptr<T3> GetData(std::int32_t id) const
    {
        auto it = datas.find(id);
        return it == datas.end() ? nullptr : it->second;
    }
    virtual void Remove(std::int32_t id) { datas.erase(id); }

protected:
    explicit ViceMgr(MainData<T1, T2>& main) : ViceData<T1, T2>(main) {}

    DataMap datas;
};
