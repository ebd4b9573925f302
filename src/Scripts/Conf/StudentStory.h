#pragma once
// The story of a notable student. Rows of "Config/student_story".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class StudentStory {
public:
    explicit StudentStory(const Base::Table& row)
        : id(Cells::Int(row, "id")), skill(Cells::Int(row, "skill")), name(Cells::Text(row, "name")),
          skill_down(Cells::Int(row, "skill_down")), skill_up(Cells::Int(row, "skill_up")),
          qualt_limit(Cells::Int(row, "qualt_limit")), start_year(Cells::Int(row, "start_year")),
          prestige(Cells::Int(row, "prestige")), score(Cells::Int(row, "score"))
    {}

    int id;           // story id
    int skill;        // skill
    std::string name; // story name
    int skill_down;   // lowest skill needed
    int skill_up;     // skill span over which the chance grows
    int qualt_limit;  // quality needed
    int start_year;   // first game year
    int prestige;     // prestige per story
    int score;        // score per story
};

} // namespace Velmora::Conf
