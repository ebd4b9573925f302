#pragma once
// The course overview: one tab per class (grades 3, 2, 1) and, for the chosen class, each subject
// it is taught with its weekly lessons and the student pressure they produce.
#include <cstdint>

#include "Engine/Color.h"
#include "Scripts/ListScreen.h"

namespace Engine {
class GameObject;
}

class ScourseControl : public ListScreen {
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
};
