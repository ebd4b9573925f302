#pragma once
// The stage with a new school, for the course screen and the term openings that open it.
#include "MainRoadFixture.h"
#include "Scripts/CourseControl.h"

namespace MainRoadTest {

class CourseStageTest : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        QuietSchool();
    }
    CourseControl& Course() { return *stage->CoursePanel->GetComponent<CourseControl>(); }
};

} // namespace MainRoadTest
