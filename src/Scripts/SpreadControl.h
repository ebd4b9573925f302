#pragma once
// The publicity dialog: money, entered in units of 10,000, buys repute at the price of the
// school's repute band, up to the band's ceiling.
#include <string>

#include "Scripts/ScreenControl.h"

namespace Engine {
class InputField;
class Text;
} // namespace Engine
class BudgetControl;

class SpreadControl : public ScreenControl {
public:
    Engine::Text* NowText = nullptr;
    Engine::Text* NowExtra = nullptr;
    Engine::Text* UpText = nullptr;
    Engine::Text* UpExtra = nullptr;
    Engine::Text* UseExtra = nullptr;
    Engine::Text* PromptText = nullptr;
    Engine::InputField* UseInput = nullptr;
    ::BudgetControl* BudgetControl = nullptr;

    void OnConfirmClick();
    void OnCancelClick() { OnCloseClick(); }
    void OnBudgetClick();

    static void Declare(Engine::FieldList& fields);

protected:
    void ShowData() override;

private:
    // The refusal of a typed amount whose yuan are past what 64 bits hold.
    static const char* PastTheMoneyRange(const std::string& typed);
    void ShowPrompt(const char* msg);
};
