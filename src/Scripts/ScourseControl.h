#pragma once
// The course overview: one tab per class (grades 3, 2, 1) and, for the chosen class, each subject
// it is taught with its weekly lessons and the student pressure they produce.
#include <cstdint>

#include "Scripts/GradeTabScreen.h"

class ScourseControl : public GradeTabScreen {
public:
    static void Declare(Engine::FieldList& fields);

protected:
    bool ListGrade(std::int32_t grade) override;
};
