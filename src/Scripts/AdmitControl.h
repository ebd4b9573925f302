#pragma once
// Where the final-year class went after the national examination: the takers, the students
// placed in each university and those admitted in each admission class.
#include "Scripts/ScreenControl.h"

namespace Engine {
class Text;
}
class ListControl;

class AdmitControl : public ScreenControl {
public:
    Engine::Text* MsgText = nullptr;
    ListControl* LeftList = nullptr;
    ListControl* RightList = nullptr;

    static void Declare(Engine::FieldList& fields);

protected:
    void ShowData() override;
};
