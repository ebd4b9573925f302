#pragma once
// The weekly lesson plans of the classes.
// Only the empty state is built so far: no class has a plan, so lessons add no effect and only
// compulsory subjects expect students. Setting plans and their saved entries come with the rules
// of this part; until then new game, load and save keep and write the empty state.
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
