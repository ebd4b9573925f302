#pragma once
// The teacher level reference: the subjects on the left; for the chosen one, what a teacher of
// each level is worth: the students one serves and the growth points a promotion costs.
#include <cstdint>

#include "Engine/Color.h"
#include "Scripts/ScreenControl.h"

namespace Engine {
class GameObject;
}
class ListControl;

class ThelpControl : public ScreenControl {
public:
    Engine::Color ChoseColor = Engine::Color::White();
    ::ListControl* LeftList = nullptr;
    ::ListControl* RightList = nullptr;

    // row is the pressed subject row.
    void OnSubjectClick(std::int32_t subject, Engine::GameObject* row);

    static void Declare(Engine::FieldList& fields);

protected:
    void ShowData() override;

private:
    void ShowRightData(std::int32_t subject);
};
