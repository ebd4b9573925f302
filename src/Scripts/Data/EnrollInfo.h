#pragma once
// Enrolment campaigns and transfers.
// Only the empty state is built so far: no campaign runs yet: the flag stays off and the plan is 0. The
// operations that fill it come with the rules of this part; until then new game, load and save
// keep and write the empty state.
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
