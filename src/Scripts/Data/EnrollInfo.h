#pragma once
// Enrolment campaigns and transfers.
// Still to be completed: only the empty state exists yet (no campaign runs, so the flag is off and
// nothing is planned); new game, load and save keep and write that empty state until the rules of
// this part are built.
#include <cstdint>

#include "Scripts/Data/CommonInfo.h"

namespace Velmora::Data {

class EnrollInfo : public CommonInfo {
public:
    explicit EnrollInfo(SchoolInfo& school) : CommonInfo(school) {}

    // A recruitment campaign is running.
    bool EnrollFlag() const { return false; }
    // Students the running campaign plans to take.
    std::int32_t PlanCount() const { return 0; }

    void Init() override {}
    void Init(const Base::Table* /*table*/) override {}
    Base::Table Pack() const override { return Base::Table::object(); }
};

} // namespace Velmora::Data
