/*
 * Applies FrameRate once, on waking, and keeps the screen on; changing the field later does not
 * reach the engine through this code.
 */
#include "Scripts/Work/EngineControl.h"

#include "Engine/Application.h"
#include "Engine/ComponentType.h"
#include "Engine/Screen.h"

void EngineControl::Declare(Engine::FieldList& f) { f.Add("FrameRate", &EngineControl::FrameRate); }

void EngineControl::Awake()
{
    Engine::Application::SetTargetFrameRate(FrameRate);
    Engine::Screen::SetNeverSleep(true);
}
