/*
 * Puts the player into a running game by showing the stage panel and then handing the name or the
 * save to StageManager. Nothing is started unless both the shell and the stage are there after the
 * switch.
 */
#include "Scripts/StageEntry.h"

#include <exception>

#include "OtherSDK/LogTool.h"
#include "Scripts/GameControl.h"
#include "Scripts/SaveItem.h"
#include "Scripts/StageManager.h"

namespace StageEntry {
namespace {

// Shows the stage panel alone; the stage may live on it and wake only then.
bool ShowStage()
{
    if (GameControl::Instance) GameControl::Instance->SetPanel(GameControl::Instance->StagePanel);
    // Both are read again after SetPanel, because a stage that wakes with the panel sets its
    // Instance only then.
    if (GameControl::Instance && StageManager::Instance) return true;
    LogTool::Error("StageEntry: no game shell or stage to run the school in");
    return false;
}

} // namespace

bool Join(const std::string& name, bool check)
{
    if (!ShowStage()) return false;
    StageManager::Instance->StartNew(name, check);
    return true;
}

bool Load(const SaveItem& item, const Velmora::Base::Table& table)
{
    if (!ShowStage()) return false;
    try {
        StageManager::Instance->StartOld(item, table);
        return true;
    } catch (const std::exception& ex) {
        LogTool::Error(std::string("StageEntry: the saved game cannot be restored: ") + ex.what());
        // StartOld has already emptied the stage before it throws again, so only the screen has to
        // change.
        GameControl::Instance->Home();
        return false;
    }
}

} // namespace StageEntry
