#pragma once
// The honour roll over the school's whole history: provincial top scorers, students placed per
// university, medals, alumni stories and contest awards, one numbered row for each above zero.
#include "Scripts/ListScreen.h"

namespace Engine {
class Text;
}

class AchieveControl : public ListScreen {
public:
    // Shown instead of the list when there is nothing to list.
    Engine::Text* PromptText = nullptr;

    static void Declare(Engine::FieldList& fields);

protected:
    void ShowData() override;
};
