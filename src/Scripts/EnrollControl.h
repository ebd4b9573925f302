#pragma once
// The enrolment plan dialog of the yearly campaign: tuition and advertising spend from the school
// level's rows, the expected intake, the room left in the buildings and the planned intake. It
// has no cancel: it closes on a confirmed plan, which pays the spend and starts the campaign.
#include <cstdint>
#include <vector>

#include "Scripts/Conf/Containers.h"
#include "Scripts/ScreenControl.h"

namespace Engine {
class Dropdown;
class InputField;
class Text;
} // namespace Engine
namespace Velmora::Conf {
class EnrollCharge;
class EnrollSpend;
} // namespace Velmora::Conf
class EhelpControl;
class HstateControl;

class EnrollControl : public ScreenControl {
public:
    Engine::Text* PromptText = nullptr;
    Engine::Text* ExpectText = nullptr;
    Engine::Text* ActualText = nullptr;
    Engine::Text* ActualPrompt = nullptr;
    Engine::Text* PlanPrompt = nullptr;
    Engine::InputField* PlanInput = nullptr;
    Engine::Dropdown* ChargeDrop = nullptr;
    Engine::Dropdown* CostDrop = nullptr;
    ::HstateControl* HstateControl = nullptr;
    ::EhelpControl* EhelpControl = nullptr;

    void OnValueChanged(std::int32_t value);
    void OnConfirmClick();
    void OnHelpClick();
    void OnStateClick();

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
    void ShowData() override;

private:
    void InitChargeDrop();
    void InitCostDrop();
    // The chosen rows; 0 for a dropdown without rows.
    std::int32_t Charge() const;
    std::int32_t Spend() const;
    void SetPrompt(const std::string& message);

    // The rows behind the options, so a choice is known by its row, not by its shown text.
    Velmora::Conf::RecordList<Velmora::Conf::EnrollCharge> _charges;
    Velmora::Conf::RecordList<Velmora::Conf::EnrollSpend> _spends;
    std::int32_t _expect = 0;
    std::int32_t _most = 0;
};
