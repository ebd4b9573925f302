#pragma once
// The title screen: the agreement check box whose label links to the privacy policy and the
// terms of service, the start button (which opens the save-slot screen only once the agreement is
// accepted), the age-rating notice, the exit button and a hidden debug switch.
#include <string>

#include "Engine/Component.h"

namespace Engine {
class FieldList;
class GameObject;
class Text;
class Toggle;
} // namespace Engine
class SaveControl;

class StartManager : public Engine::Component {
public:
    static StartManager* Instance;

    Engine::Text* PromptText = nullptr;
    Engine::Toggle* AgreeToggle = nullptr;
    Engine::GameObject* CadpaPanel = nullptr;
    Engine::GameObject* CadpaButton = nullptr;
    ::SaveControl* SaveControl = nullptr;

    void OnStartClick();
    void OnAgreeClick();
    void OnLinkClick(const std::string& name);
    void OnCadpaClick();
    void OnCadpaClose();
    void OnExitClick();
    void OnDebugClick();

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
