#pragma once
// The component that owns one running game: the school, the clock, the event queue and the
// trigger registry. Every frame it runs the clock, then the queue; on each new day the triggers;
// on day 1 of a month the auto save. It starts a new game, restores a saved one, and packs the
// running game into the saved game table ("school", "eventmgr", "eventpdr", "year", "month",
// "day"). The objects it builds live as long as the component; a second game reuses them.
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Component.h"
#include "Scripts/Base/Delegate.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/DataManager.h"
#include "Scripts/EventManager.h"
#include "Scripts/EventProducer.h"
#include "Scripts/TimeManager.h"

namespace Engine {
class FieldList;
class GameObject;
} // namespace Engine
namespace Velmora::Data {
class SchoolInfo;
}
class GuideControl;
class SaveItem;
class ShowControl;

enum class StageState : std::int32_t { Init = 0, Guide = 1, Work = 2, Pause = 3, Popup = 4, Special = 5 };

class StageManager : public Engine::Component {
public:
    static StageManager* Instance;

    float PopupInter = 0.5f;
    float DayLength = 1.0f;
    Engine::GameObject* PopupPanel = nullptr;
    // The screens that handlers open from a popup.
    Engine::GameObject* EnrollPanel = nullptr;
    Engine::GameObject* CoursePanel = nullptr;
    Engine::GameObject* ScorePanel = nullptr;
    Engine::GameObject* AdmitPanel = nullptr;
    Engine::GameObject* OverPanel = nullptr;
    Engine::GameObject* BudgetPanel = nullptr;
    Engine::GameObject* TstatePanel = nullptr;
    Engine::GameObject* SstatePanel = nullptr;
    Engine::GameObject* HdetailPanel = nullptr;
    Engine::GameObject* SheetPanel = nullptr;
    Engine::GameObject* LoanPanel = nullptr;
    Engine::GameObject* SponsorPanel = nullptr;
    // The top bar and the opening guide; a stage without them (tests, tools) runs without them.
    ::ShowControl* ShowControl = nullptr;
    ::GuideControl* GuideControl = nullptr;

    // Raised after every real change of State.
    Velmora::Base::Delegate<> OnStateChange;

    StageState State() const { return _state; }
    // Writing the current value does nothing.
    void SetState(StageState state);

    Velmora::Data::SchoolInfo& SchoolInfo() const { return *_school_info; }
    ::TimeManager& TimeManager() const { return *_time_manager; }
    ::EventManager& EventManager() const { return *_event_manager; }
    ::EventProducer& EventProducer() const { return *_event_producer; }

    // A new school on 1 July of year 1, waiting in state Guide for the opening guide, which
    // calls OnGuideCompleted when it closes.
    void StartNew(const std::string& name, bool check);
    // The opening guide's close callback: the starting money and land, then the start date's
    // triggers, then state Work. Only acts in state Guide.
    void OnGuideCompleted();
    // Restores a saved game table; the date is the slot summary's when the table lacks its year,
    // month or day. A table whose content cannot be read raises Velmora::Base::ValueError and
    // leaves no game running (state Init).
    void StartOld(const SaveItem& data, const Velmora::Base::Table& table);
    // The running game packed for saving (the game table as JSON text).
    SavedGame PackData() const;
    // Queues PackData's write to the auto slot or the current numbered slot, and tells the player
    // when it fails (the ticker, or the title's toast once the game is left); false when nothing
    // was queued (no shell, no slot).
    bool SaveData(bool is_auto);
    // Day length = DayLength / the game speed; the day's count so far is kept.
    void RefreshSet();

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static std::int32_t GameSpeed();
    void Register();
    void Subscribe();
    void OnDayChange();
    void OnShcoolLevelChange(std::int32_t previous);
    // The top bar's figures after a game was started or restored.
    void RefreshTopBar(const std::string& name, std::int32_t year, std::int32_t month, std::int32_t day);
    void ShowGuide();
    void ShowBannerAd();

    StageState _state = StageState::Init;
    // Declared so that the school, which unsubscribes from the clock when destroyed, goes first.
    std::unique_ptr<::EventProducer> _event_producer;
    std::unique_ptr<::EventManager> _event_manager;
    std::unique_ptr<::TimeManager> _time_manager;
    std::unique_ptr<Velmora::Data::SchoolInfo> _school_info;
};

// Registers the stage's component classes (the driver, the popup with its countdown, the prompt
// dialog and the list filler) under the names their templates use.
void RegisterStageComponents();
