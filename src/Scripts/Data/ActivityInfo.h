#pragma once
// Where each school activity stands this year, and the monthly sponsor.
// Only the empty state is built so far: no activity is offered or running yet. The
// operations that fill it come with the rules of this part; until then new game, load and save
// keep and write the empty state.
#include <cstdint>

#include "Scripts/Data/CommonInfo.h"

namespace Velmora::Data {

class ActivityInfo : public CommonInfo {
public:
    explicit ActivityInfo(SchoolInfo& school) : CommonInfo(school) {}

    // Some activity is running; the daily growth pauses while it does.
    bool IsActiving() const { return false; }

    void Init() override {}
    void Init(const Base::Table* /*table*/) override {}
    Base::Table Pack() const override { return Base::Table::object(); }
};

} // namespace Velmora::Data
