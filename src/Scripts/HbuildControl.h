#pragma once
// The hardware build screen: every kind with its items and capacity, a build dialog that builds
// items of one kind and level, paid at once and limited by the free land, and an expansion
// dialog that buys one of the configured land steps.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/Conf/Containers.h"
#include "Scripts/ListScreen.h"

namespace Engine {
class Button;
class Dropdown;
class GameObject;
class InputField;
class Text;
} // namespace Engine
namespace Velmora::Conf {
class HardwareKind;
class HardwareLevel;
} // namespace Velmora::Conf
class BudgetControl;

class HbuildControl : public ListScreen {
public:
    ::BudgetControl* BudgetControl = nullptr;
    Engine::Text* RestAreaText = nullptr;
    Engine::GameObject* ExpendPanel = nullptr;
    Engine::GameObject* CreatePanel = nullptr;
    Engine::Dropdown* ELevelDrop = nullptr;
    Engine::Text* ECostText = nullptr;
    Engine::Text* EPromptText = nullptr;
    Engine::Dropdown* CLevelDrop = nullptr;
    Engine::Text* CCostText = nullptr;
    Engine::Text* CPromptText = nullptr;
    Engine::Text* CTitleText = nullptr;
    Engine::Text* CAreaText = nullptr;
    Engine::InputField* CCountInput = nullptr;
    Engine::Button* EConfirmButton = nullptr;
    Engine::Button* ECancelButton = nullptr;
    Engine::Button* CConfirmButton = nullptr;
    Engine::Button* CCancelButton = nullptr;

    void OnBuildClick(std::int32_t kind);
    void OnBuildConfirm(const Velmora::Conf::HardwareKind& conf);
    void OnCCancelClick();
    void OnExpandClick();
    void OnExpandConfirm();
    void OnECancelClick();
    void OnBudgetClick();

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
    void ShowData() override;

private:
    void ShowItem(std::int32_t& index, float& height);
    void ShowBuildData(const Velmora::Conf::HardwareKind& conf);
    void ShowExpandData();
    void ShowCPrompt(const std::string& msg);
    void ShowEPrompt(const std::string& msg);
    void ShowRestArea();

    // The rows behind the dropdowns' options, so a choice is known by its row.
    std::vector<Velmora::Conf::Ref<Velmora::Conf::HardwareLevel>> _levels;
    std::vector<std::pair<std::int32_t, std::int32_t>> _areas;
};
