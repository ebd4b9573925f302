#pragma once
// A teaching subject; its effects are those of one lesson. Rows of "Config/teach_subject".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"
#include "Scripts/Conf/EffectObject.h"

namespace Velmora::Conf {

class TeachSubject : public EffectObject {
public:
    explicit TeachSubject(const Base::Table& row)
        : EffectObject(row), id(Cells::Int(row, "id")), name(Cells::Text(row, "name")),
          tea_ratio(Cells::Int(row, "tea_ratio")), stu_ratio(Cells::Int(row, "stu_ratio")),
          weight(Cells::Int(row, "weight")), must(Cells::Int(row, "must")), less_count(Cells::Int(row, "less_count")),
          teach_max(Cells::Int(row, "teach_max")), study_max(Cells::Int(row, "study_max"))
    {}

    int id;           // subject id
    std::string name; // subject name
    int tea_ratio;    // teacher ratio figure
    int stu_ratio;    // factor on a teacher's stu_count for this subject
    int weight;       // weight when a random subject is drawn
    int must;         // 1: compulsory
    int less_count;   // fewest weekly lessons
    int teach_max;    // cap on the teaching effect
    int study_max;    // cap on the study effect
};

} // namespace Velmora::Conf
