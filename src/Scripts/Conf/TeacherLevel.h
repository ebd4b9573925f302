#pragma once
// A teacher level with pay, ages and promotion. Rows of "Config/teacher_level"; the rows of
// "Config/teacher_effect" attach to it by subject.
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"
#include "Scripts/Conf/Containers.h"
#include "Scripts/Conf/TeacherEffect.h"

namespace Velmora::Conf {

class TeacherLevel {
public:
    explicit TeacherLevel(const Base::Table& row)
        : level(Cells::Int(row, "level")), name(Cells::Text(row, "name")), effect(Cells::Int(row, "effect")),
          wage(Cells::Int(row, "wage")), cost(Cells::Int(row, "cost")), fire_fee(Cells::Int(row, "fire_fee")),
          down_next(Cells::Int(row, "down_next")), up_next(Cells::Int(row, "up_next")),
          recom_level(Cells::Int(row, "recom_level")), stu_count(Cells::Int(row, "stu_count")),
          min_age(Cells::Int(row, "min_age")), max_age(Cells::Int(row, "max_age")),
          retire_age(Cells::Int(row, "retire_age")), fire_feel(Cells::Int(row, "fire_feel")),
          prestige(Cells::Int(row, "prestige")), score(Cells::Int(row, "score")),
          TeacherEffects("TeacherLevels[" + std::to_string(level) + "].TeacherEffects")
    {}

    // Only the teacher_effect load calls this; a later row for the same subject replaces the earlier.
    void AddEffect(Ref<TeacherEffect> teacherEffect)
    {
        const int subject = teacherEffect->subject;
        TeacherEffects.set(subject, std::move(teacherEffect));
    }

    // The effect of this level for subject, or nullptr.
    const TeacherEffect* GetEffect(int subject) const
    {
        const Ref<TeacherEffect>* e = TeacherEffects.find(subject);
        return e ? e->get() : nullptr;
    }

    int level;                                       // level id
    std::string name;                                // level name
    int effect;                                      // the level's effect figure
    int wage;                                        // monthly wage of one teacher
    int cost;                                        // teaching-growth points to raise one teacher from this level
    int fire_fee;                                    // money paid to dismiss one teacher
    int down_next;                                   // the level below
    int up_next;                                     // the level above; negative: cannot be raised
    int recom_level;                                 // level a retiring teacher recommends; <= 0: none
    int stu_count;                                   // students one teacher serves (times the subject's stu_ratio)
    int min_age;                                     // youngest age of a new teacher
    int max_age;                                     // oldest age of a new teacher
    int retire_age;                                  // age of retirement
    int fire_feel;                                   // change of the teachers' feeling on a dismissal
    int prestige;                                    // prestige of one teacher
    int score;                                       // score of one teacher
    ConfMap<int, Ref<TeacherEffect>> TeacherEffects; // by subject, filled by teacher_effect
};

} // namespace Velmora::Conf
