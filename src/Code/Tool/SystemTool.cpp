/*
 * Hands the wish to quit on to the engine.
 */
#include "Code/Tool/SystemTool.h"

#include "Engine/Quit.h"

void SystemTool::ExitApp() { Engine::Quit::Request(); }
