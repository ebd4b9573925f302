#pragma once
// Who retires at the next retirement date: for every subject its teachers and how many of them
// reach their level's retirement age that year.
#include "Scripts/ListScreen.h"

namespace Engine {
class Text;
}

class TretireControl : public ListScreen {
public:
    // The heading: which year's retirement month the rows are for.
    Engine::Text* PromptText = nullptr;

    static void Declare(Engine::FieldList& fields);

protected:
    void ShowData() override;
};
