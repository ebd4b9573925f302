#pragma once
// The school's status sheet: name, prestige, score, repute, outstanding loan and the three
// satisfaction figures, with entries to renaming, publicity, the loan and the two breakdowns.
#include "Scripts/ScreenControl.h"

namespace Engine {
class Text;
}
class LoanControl;
class NameControl;
class PointControl;
class PrestigeControl;
class PromptControl;
class SpreadControl;

class StatusControl : public ScreenControl {
public:
    Engine::Text* NameText = nullptr;
    Engine::Text* PrestigeText = nullptr;
    Engine::Text* ScoreText = nullptr;
    Engine::Text* ReputeText = nullptr;
    Engine::Text* LoanText = nullptr;
    Engine::Text* SfeelText = nullptr;
    Engine::Text* TfeelText = nullptr;
    Engine::Text* OfeelText = nullptr;
    ::PromptControl* PromptControl = nullptr;
    ::NameControl* NameControl = nullptr;
    ::PrestigeControl* PrestigeControl = nullptr;
    ::PointControl* PointControl = nullptr;
    ::SpreadControl* SpreadControl = nullptr;
    ::LoanControl* LoanControl = nullptr;

    void InitData();
    void OnNameClick();
    void OnSpreadClick();
    // Opens the loan screen only when no loan is outstanding.
    void OnLoanClick();
    void OnPrestigeClick();
    void OnScoreClick();

    static void Declare(Engine::FieldList& fields);

protected:
    void ShowData() override { InitData(); }
};
