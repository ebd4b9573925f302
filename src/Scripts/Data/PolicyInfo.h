#pragma once
// The school policies in force.
// Only the empty state is built so far: no policy is in force yet, so they add no effect. The
// operations that fill it come with the rules of this part; until then new game, load and save
// keep and write the empty state.
#include <cstdint>

#include "Scripts/Data/CommonInfo.h"

namespace Velmora::Data {

class PolicyInfo : public CommonInfo {
public:
    explicit PolicyInfo(SchoolInfo& school) : CommonInfo(school) {}

    float GetEffect(std::int32_t /*grade*/, std::int32_t /*id*/) const { return 0.0f; }

    void Init() override {}
    void Init(const Base::Table* /*table*/) override {}
    Base::Table Pack() const override { return Base::Table::object(); }
};

} // namespace Velmora::Data
