#pragma once
// A list screen with one tab per class (grades 3, 2, 1): pressing a tab lists that class's figures,
// and a notice stands in for an empty list or a school without classes.
#include <cstdint>

#include "Engine/Color.h"
#include "Scripts/ListScreen.h"

namespace Engine {
class GameObject;
}

class GradeTabScreen : public ListScreen {
public:
    Engine::Color ChoseColor = Engine::Color::White();
    // Tells that there is nothing to show.
    Engine::GameObject* PromptPanel = nullptr;
    // Shown with PromptPanel when no class exists.
    Engine::GameObject* MsgPanel = nullptr;
    // Child 0 holds the tab buttons; the first three stand for grades 3, 2 and 1.
    Engine::GameObject* UpPanel = nullptr;

    void OnButtonClick(std::int32_t grade, Engine::GameObject* tab);

    static void Declare(Engine::FieldList& fields);

protected:
    void ShowData() override;
    // Fills the list for the class of grade; false when it listed nothing.
    virtual bool ListGrade(std::int32_t grade) = 0;
};
