#pragma once
// Exam results: in national mode the final-year class's national examination (its takers, best
// scores and score bands); in regular mode one tab per class year (grades 3, 2, 1) with that
// class's last regular exam. It only reads the school.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "Engine/Color.h"
#include "Scripts/ScreenControl.h"

namespace Engine {
class GameObject;
class Text;
} // namespace Engine
class ListControl;

class ScoreControl : public ScreenControl {
public:
    Engine::Color ChoseColor = Engine::Color::White();
    Engine::Text* TitleText = nullptr;
    // Child 0 is the takers line.
    Engine::GameObject* MsgPanel = nullptr;
    // Child 0 holds the tabs; the first three stand for grades 3, 2 and 1.
    Engine::GameObject* UpPanel = nullptr;
    ListControl* LeftList = nullptr;
    ListControl* RightList = nullptr;

    // is_htest picks national mode; close_event runs after the screen hides.
    void Show(bool is_htest, std::function<void()> close_event);
    void OnButtonClick(std::int32_t grade, bool is_htest, Engine::GameObject* tab);

    static void Declare(Engine::FieldList& fields);

protected:
    void ShowData() override;

private:
    void ShowHTestData();
    void ShowUpData();
    void ShowRank(const std::vector<std::int32_t>& ranks);
    void ShowBand(const std::map<std::int32_t, std::int32_t>& bands);

    // Only the mode of the current Show; a plain ScreenControl::Show opens regular mode.
    bool _is_htest = false;
};
