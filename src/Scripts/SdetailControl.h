#pragma once
// The student counts: a button per class (grades from the last to the first, then the class being
// recruited) and one for the whole school; for the chosen one, the students in total and per
// academic level.
#include <cstdint>

#include "Engine/Color.h"
#include "Scripts/ScreenControl.h"

namespace Engine {
class Button;
class GameObject;
} // namespace Engine
class ListControl;

class SdetailControl : public ScreenControl {
public:
    Engine::Color ChoseColor = Engine::Color::White();
    Engine::Button* TotalButton = nullptr;
    ::ListControl* LeftList = nullptr;
    ::ListControl* RightList = nullptr;

    // grade -1 is the whole school; button is the pressed class button.
    void OnGradeClick(std::int32_t grade, Engine::GameObject* button);

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
    void ShowData() override;

private:
    void ShowRightData(std::int32_t grade);
};
