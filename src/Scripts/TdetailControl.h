#pragma once
// The staff screen: the subjects on the left (and all subjects together); for the chosen one the
// teachers by level, where a row promotes several teachers with the subject's growth points or
// dismisses one for a fee.
#include <cstdint>
#include <string>

#include "Engine/Color.h"
#include "Scripts/ScreenControl.h"

namespace Engine {
class Button;
class GameObject;
class InputField;
class Text;
} // namespace Engine
namespace Velmora::Conf {
class TeacherLevel;
}
class BudgetControl;
class ListControl;
class PromptControl;
class TstateControl;

class TdetailControl : public ScreenControl {
public:
    Engine::Color ChoseColor = Engine::Color::White();
    Engine::Button* TotalButton = nullptr;
    ::ListControl* LeftList = nullptr;
    ::ListControl* RightList = nullptr;
    ::PromptControl* PromptControl = nullptr;
    ::TstateControl* TstateControl = nullptr;
    ::BudgetControl* BudgetControl = nullptr;
    Engine::GameObject* UpgradePanel = nullptr;
    Engine::InputField* CountInput = nullptr;
    Engine::Text* TitleText = nullptr;
    Engine::Text* TotalText = nullptr;
    Engine::Text* NowText = nullptr;
    Engine::Text* CountText = nullptr;
    Engine::Text* PromptText = nullptr;
    Engine::Button* ConfirmButton = nullptr;
    Engine::Button* CancelButton = nullptr;

    // subject -1 is all subjects; row is the pressed subject row.
    void OnSubjectClick(std::int32_t subject, Engine::GameObject* row);
    void ShowUpgradeData(std::int32_t subject, const Velmora::Conf::TeacherLevel& level);
    void OnBatchUpgradeConfirm(std::int32_t subject, const Velmora::Conf::TeacherLevel& level);
    void OnCancelClick();
    void OnFireClick(std::int32_t subject, const Velmora::Conf::TeacherLevel& level);
    void OnStateClick();
    void OnBudgetClick();

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
    void ShowData() override;

private:
    void ShowRightData(std::int32_t subject);
    void OnFireConfirm(std::int32_t subject, const Velmora::Conf::TeacherLevel& level);
    void ShowPrompt(const std::string& msg);

    // The subject the level list shows, -1 for all.
    std::int32_t _subject = -1;
};
