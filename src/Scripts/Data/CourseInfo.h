#pragma once
// The weekly lesson plans of the classes.
// Still to be completed: only the empty state exists yet (no class has a plan, so lessons add no
// effect and only compulsory subjects expect students); new game, load and save keep and write
// that empty state until setting plans is built.
#include <cstdint>

#include "Scripts/Data/CommonInfo.h"

namespace Velmora::Data {

class CourseInfo : public CommonInfo {
public:
    explicit CourseInfo(SchoolInfo& school) : CommonInfo(school) {}

    float GetEffect(std::int32_t /*grade*/, std::int32_t /*id*/) const { return 0.0f; }
    // Students the subject's teachers must serve; -1 for none.
    std::int32_t CourseExpect(std::int32_t id) const;

    void Init() override {}
    void Init(const Base::Table* /*table*/) override {}
    Base::Table Pack() const override { return Base::Table::object(); }
};

} // namespace Velmora::Data
