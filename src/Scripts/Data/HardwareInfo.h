#pragma once
// The school's buildings and equipment.
// Still to be completed: only the empty state exists yet (the school owns no items, so they add no
// effect, score or prestige); new game, load and save keep and write that empty state until the
// rules of this part are built.
#include <cstdint>

#include "Scripts/Data/CommonInfo.h"

namespace Velmora::Data {

class HardwareInfo : public CommonInfo {
public:
    explicit HardwareInfo(SchoolInfo& school) : CommonInfo(school) {}

    float GetEffect(std::int32_t /*id*/) const { return 0.0f; }
    std::int32_t CalcScore() const { return 0; }
    std::int32_t CalcPrestige() const { return 0; }

    void Init() override {}
    void Init(const Base::Table* /*table*/) override {}
    Base::Table Pack() const override { return Base::Table::object(); }
};

} // namespace Velmora::Data
