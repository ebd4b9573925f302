#pragma once
// The school policies in force.
// Still to be completed: only the empty state exists yet (no policy is in force, so policies add no
// effect); new game, load and save keep and write that empty state until the rules of this part are
// built.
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
