#pragma once
// How each class is growing: one tab per class (grades 3, 2, 1) and, for the chosen class, the
// last day's study, quality and mood growth with the quality and mood totals. It only reads.
#include <cstdint>

#include "Scripts/GradeTabScreen.h"

class SstateControl : public GradeTabScreen {
public:
    static void Declare(Engine::FieldList& fields);

protected:
    bool ListGrade(std::int32_t grade) override;
};
