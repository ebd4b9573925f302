#pragma once
// The state of the random events between days.
// Still to be completed: only the empty state exists yet (no random event is open); new game, load
// and save keep and write that empty state until the rules of this part are built.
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
