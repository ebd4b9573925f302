/*
 * Binds names to component types in the engine's registry. Application::Reset forgets these
 * bindings, so this has to run again after a reset and before a scene or template that names one
 * of the components is loaded.
 */
#include "Code/View/UiComponents.h"

#include "Code/Effect/GradientEffect.h"
#include "Code/Effect/ScaleAnimate.h"
#include "Code/View/FrameAnima.h"
#include "Code/View/ObjectTimer.h"
#include "Code/View/UIExtdClick.h"
#include "Code/View/UIMultiClick.h"
#include "Common/AdaptControl.h"
#include "Engine/ComponentType.h"
#include "OtherSDK/ShowIpad.h"

void RegisterUiComponents()
{
    using Engine::ComponentRegistry;
    // The string is the key that scenes and templates use, so renaming the class must not change
    // it unless that data changes too.
    ComponentRegistry::Register<AdaptControl>("AdaptControl");
    ComponentRegistry::Register<ScaleAnimate>("ScaleAnimate");
    ComponentRegistry::Register<FrameAnima>("FrameAnima");
    ComponentRegistry::Register<ObjectTimer>("ObjectTimer");
    ComponentRegistry::Register<UIExtdClick>("UIExtdClick");
    ComponentRegistry::Register<UIMultiClick>("UIMultiClick");
    ComponentRegistry::Register<ShowIpad>("ShowIpad");
    ComponentRegistry::Register<GradientEffect>("GradientEffect");
}
