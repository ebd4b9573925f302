#pragma once
// The weekly lesson plan of every class: lessons per week of each subject. Each lesson carries its
// subject's effects, and the plans say how many students each subject's teachers must serve.
#include <cstdint>
#include <map>

#include "Scripts/Data/CommonInfo.h"
#include "Scripts/Data/EffectSums.h"

namespace Velmora::Data {

class CourseInfo : public CommonInfo {
public:
    // Subject -> lessons per week.
    using Plan = std::map<std::int32_t, std::int32_t>;

    explicit CourseInfo(SchoolInfo& school) : CommonInfo(school) {}

    // Class key -> its plan.
    const std::map<std::int32_t, Plan>& CourseDict() const { return _course_dict; }

    // The class has a plan with at least one entry (entries of 0 lessons count).
    bool HasExist(std::int32_t grade) const;
    // Some class's plan gives the subject at least one lesson.
    bool HasCourse(std::int32_t subject) const;
    std::int32_t GetCourse(std::int32_t grade, std::int32_t subject) const;
    // The class's plan becomes a copy of course_dict.
    void SetCourse(std::int32_t grade, const Plan& course_dict);
    void SetCourse(std::int32_t grade, std::int32_t subject, std::int32_t count);

    // The lessons' share of effect id for the class; teaching and study times are capped per subject.
    float GetEffect(std::int32_t grade, std::int32_t id) const;
    // GetEffect of every effect id at once.
    void CollectEffects(std::int32_t grade, EffectSums& sums) const;
    // Students the subject's teachers must serve; -1 for none.
    std::int32_t CourseExpect(std::int32_t id) const;

    void Reset() { _course_dict.clear(); }
    void Init() override { Reset(); }
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

private:
    // fn(subject row, lessons) over the class's plan.
    template <typename Fn>
    void ForLessons(std::int32_t grade, Fn fn) const;

    std::map<std::int32_t, Plan> _course_dict;
};

} // namespace Velmora::Data
