/*
 * Logs first, then shows, then schedules the quit, so a null text still leaves the log entry and
 * the timed exit.
 */
#include "Scripts/StartFailure.h"

#include "Engine/Component.h"
#include "Engine/Quit.h"
#include "Engine/Text.h"
#include "OtherSDK/LogTool.h"

void ShowStartFailure(Engine::Component& owner, Engine::Text* text, const std::string& title, const std::string& detail)
{
    LogTool::Error(title + " " + detail);
    if (text) text->SetText(title + "\n" + detail);
    owner.Invoke([] { Engine::Quit::Request(); }, StartFailureSeconds);
}
