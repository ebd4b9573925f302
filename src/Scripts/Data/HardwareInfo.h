#pragma once
// The school's buildings and equipment.
// Only the empty state is built so far: the school owns no items yet, so they add no effect, score or prestige. The
// operations that fill it come with the rules of this part; until then new game, load and save
// keep and write the empty state.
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
