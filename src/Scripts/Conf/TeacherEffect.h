#pragma once
// The effects of one teacher of level teaching subject; attached to its TeacherLevel. Rows of "Config/teacher_effect".
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"
#include "Scripts/Conf/EffectObject.h"

namespace Velmora::Conf {

class TeacherEffect : public EffectObject {
public:
    explicit TeacherEffect(const Base::Table& row)
        : EffectObject(row), level(Cells::Int(row, "level")), subject(Cells::Int(row, "subject"))
    {}

    int level;   // teacher level
    int subject; // subject id
};

} // namespace Velmora::Conf
