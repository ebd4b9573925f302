#pragma once
// The stage with a new school and class years made to order, for the national-examination
// screens and events.
#include "MainRoadFixture.h"
#include "Scripts/ScoreControl.h"

namespace ExamTest {

class ExamStage : public MainRoadTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        QuietSchool();
    }

    ScoreControl& Score() { return *stage->ScorePanel->GetComponent<ScoreControl>(); }
    void AddStudents(int key, int level, int count)
    {
        ASSERT_TRUE(Students().AppendStudent(key, level, Velmora::Data::StudentSkill::None, count));
    }
};

} // namespace ExamTest
