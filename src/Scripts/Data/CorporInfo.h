#pragma once
// The student clubs that exist.
// Only the empty state is built so far: no club exists yet, so they add no effect. The
// operations that fill it come with the rules of this part; until then new game, load and save
// keep and write the empty state.
#include <cstdint>

#include "Scripts/Data/CommonInfo.h"

namespace Velmora::Data {

class CorporInfo : public CommonInfo {
public:
    explicit CorporInfo(SchoolInfo& school) : CommonInfo(school) {}

    float GetEffect(std::int32_t /*id*/) const { return 0.0f; }

    void Init() override {}
    void Init(const Base::Table* /*table*/) override {}
    Base::Table Pack() const override { return Base::Table::object(); }
};

} // namespace Velmora::Data
