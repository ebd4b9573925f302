#pragma once
// The hardware detail screen: the kinds on the left, the school's items of the chosen kind on the
// right with their state. A row upgrades, renews or demolishes its item after a confirmation;
// renew-all renews every aged item at once; the batch panel upgrades several Normal items of one
// kind and level together.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Color.h"
#include "Scripts/ScreenControl.h"

namespace Engine {
class Button;
class Dropdown;
class GameObject;
class InputField;
class Text;
} // namespace Engine
namespace Velmora::Command {
class PlayerCommand;
}

namespace Velmora::Conf {
class HardwareKind;
class HardwareLevel;
} // namespace Velmora::Conf
namespace Velmora::Data {
class HardwareData;
}
class BudgetControl;
class HstateControl;
class ListControl;
class PromptControl;

class HdetailControl : public ScreenControl {
public:
    Engine::Color ChoseColor = Engine::Color::White();
    Engine::Text* AgingText = nullptr;
    Engine::Button* RenewButton = nullptr;
    ::ListControl* LeftList = nullptr;
    ::ListControl* RightList = nullptr;
    ::PromptControl* PromptControl = nullptr;
    ::HstateControl* HstateControl = nullptr;
    ::BudgetControl* BudgetControl = nullptr;
    Engine::GameObject* UpgradePanel = nullptr;
    Engine::Dropdown* KindDrop = nullptr;
    Engine::Dropdown* LevelDrop = nullptr;
    Engine::InputField* CountInput = nullptr;
    Engine::Text* CountText = nullptr;
    Engine::Text* CostText = nullptr;
    Engine::Text* PromptText = nullptr;
    Engine::Button* ConfirmButton = nullptr;
    Engine::Button* CancelButton = nullptr;

    void ShowUpData();
    // form is the pressed kind row.
    void OnKindClick(std::int32_t kind, Engine::GameObject* form);
    // form is the item's row, redrawn in place or hidden after the action.
    void OnUpgradeClick(Engine::GameObject* form, std::int32_t kind, std::int32_t ident);
    void OnRenewClick(Engine::GameObject* form, std::int32_t kind, std::int32_t ident);
    void OnDestroyClick(Engine::GameObject* form, std::int32_t kind, std::int32_t ident);
    void OnAllRenewClick();
    void OnBatchUpgradeClick();
    void OnBatchUpgradeConfirm();
    void OnCancelClick();
    void OnBudgetClick();
    void OnStateClick();

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
    void ShowData() override;

private:
    void ShowLeftData();
    void ShowRightData(std::int32_t kind);
    void ShowRightItem(std::int32_t& index, const Velmora::Data::HardwareData& data, float& height);
    void FillRightItem(Engine::GameObject* row, const Velmora::Data::HardwareData& data);
    void OnUpgradeConfirm(Engine::GameObject* form, std::int32_t kind, std::int32_t ident);
    void OnRenewConfirm(Engine::GameObject* form, std::int32_t kind, std::int32_t ident);
    void OnDestroyConfirm(Engine::GameObject* form, std::int32_t kind, std::int32_t ident);
    void OnAllRenewConfirm(std::int64_t money);
    // Takes cost, or shows "MoneyLess" in the prompt dialog and answers false.
    // Applies order; a school short of money sees the prompt and may choose again, any other
    // refusal closes the prompt. True when the order was carried out.
    bool Run(Velmora::Command::PlayerCommand&& order);
    void ShowUpgradeData();
    void OnKindChange(std::int32_t choice);
    void OnLevelChange(std::int32_t choice);
    void ShowPrompt(const std::string& msg);
    // The rows behind the batch panel's current choices; nullptr when there is none.
    const Velmora::Conf::HardwareKind* ChosenKind() const;
    const Velmora::Conf::HardwareLevel* ChosenLevel() const;

    // The ids behind the batch panel's options, so a choice is known by its row, not its text.
    std::vector<std::int32_t> _kinds;
    std::vector<std::int32_t> _levels;
};
