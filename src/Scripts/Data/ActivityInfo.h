#pragma once
// Where each school activity stands this year, and the monthly sponsor.
// Still to be completed: only the empty state exists yet (no activity is offered or running); new
// game, load and save keep and write that empty state until the rules of this part are built.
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
