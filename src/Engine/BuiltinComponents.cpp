/*
 * Fills the component registry with the engine's own controls, layout and scaling components, so
 * that a name such as "Text" or "Button" resolves to a type. Because this runs again when the
 * registry is cleared, Application::Reset drops the game's classes but leaves these available.
 */
#include "Engine/BuiltinComponents.h"

#include "Engine/Button.h"
#include "Engine/CanvasScaler.h"
#include "Engine/ComponentType.h"
#include "Engine/Dropdown.h"
#include "Engine/Image.h"
#include "Engine/InputField.h"
#include "Engine/Modal.h"
#include "Engine/ScrollRect.h"
#include "Engine/Text.h"
#include "Engine/Toggle.h"
#include "Engine/ToggleGroup.h"
#include "Engine/VerticalLayoutGroup.h"

namespace Engine {

void RegisterBuiltinComponents()
{
    // A new engine component that is to be found by name needs its own line here, with its header
    // included above for the full type.
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<Dropdown>("Dropdown");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<Modal>("Modal");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
}

} // namespace Engine
