#pragma once
// The state of the random events between days.
// Only the empty state is built so far: no random event is open yet. The
// operations that fill it come with the rules of this part; until then new game, load and save
// keep and write the empty state.
#include <cstdint>

#include "Scripts/Data/CommonInfo.h"

namespace Velmora::Data {

class ThingInfo : public CommonInfo {
public:
    explicit ThingInfo(SchoolInfo& school) : CommonInfo(school) {}


    void Init() override {}
    void Init(const Base::Table* /*table*/) override {}
    Base::Table Pack() const override { return Base::Table::object(); }
};

} // namespace Velmora::Data
