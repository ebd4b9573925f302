#pragma once
// The bank loan dialog. The amount is fixed by the school level; the player picks the term, whose
// interest makes the debt that the monthly bill repays in equal instalments. One loan at a time.
#include <cstdint>
#include <vector>

#include "Scripts/Conf/Containers.h"
#include "Scripts/ScreenControl.h"

namespace Engine {
class Dropdown;
class Text;
} // namespace Engine
namespace Velmora::Conf {
class SchoolLoan;
}

class LoanControl : public ScreenControl {
public:
    static constexpr const char* RunningLoan = "请先还完现有贷款！";
    static constexpr const char* NoTerm = "数据错误！";

    Engine::Text* RepayText = nullptr;
    Engine::Text* LoanText = nullptr;
    Engine::Text* EffectPrompt = nullptr;
    Engine::Text* PromptText = nullptr;
    Engine::Dropdown* YearDrop = nullptr;

    void InitYearDrop();
    void OnValueChanged(std::int32_t value);
    void OnConfirmClick();
    void OnCancelClick() { OnCloseClick(); }

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
    void ShowData() override;

private:
    void ShowPrompt(const char* msg);

    // The term rows behind the dropdown's options, so a choice is known by its row.
    std::vector<Velmora::Conf::Ref<Velmora::Conf::SchoolLoan>> _loans;
};
