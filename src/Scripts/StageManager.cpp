/*
 * Ties the clock, the school, the event producer and the event queue into one running game. Awake
 * builds the four once, and StartNew or StartOld refills them for the next game. A day change
 * travels from the clock to OnDayChange, which lets the producer work; the queue gets its own turn
 * later in Update. Changes in the school come back through the delegates hooked up in Subscribe
 * and end in the top bar, the producer or the queue.
 */
#include "Scripts/StageManager.h"

#include <array>
#include <exception>
#include <future>
#include <optional>

#include "Code/View/DownTimer.h"
#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Scripts/Base/ITimeManager.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/Event/EventCatalog.h"
#include "Scripts/GameControl.h"
#include "Scripts/GuideControl.h"
#include "Scripts/ListControl.h"
#include "Scripts/OverControl.h"
#include "Scripts/PopupControl.h"
#include "Scripts/PromptControl.h"
#include "Scripts/SaveFailureNotice.h"
#include "Scripts/SaveItem.h"
#include "Scripts/ShowControl.h"

using Velmora::Base::Table;
using Velmora::Data::SavedForm::SubTable;

StageManager* StageManager::Instance = nullptr;

void RegisterStageComponents()
{
    Engine::ComponentRegistry::Register<StageManager>("StageManager");
    Engine::ComponentRegistry::Register<PopupControl>("PopupControl");
    Engine::ComponentRegistry::Register<DownTimer>("DownTimer");
    Engine::ComponentRegistry::Register<PromptControl>("PromptControl");
    Engine::ComponentRegistry::Register<ListControl>("ListControl");
}

void StageManager::Declare(Engine::FieldList& f)
{
    f.Add("PopupInter", &StageManager::PopupInter);
    f.Add("DayLength", &StageManager::DayLength);
    f.Add("PopupPanel", &StageManager::PopupPanel);
    f.Add("EnrollPanel", &StageManager::EnrollPanel);
    f.Add("CoursePanel", &StageManager::CoursePanel);
    f.Add("ScorePanel", &StageManager::ScorePanel);
    f.Add("AdmitPanel", &StageManager::AdmitPanel);
    f.Add("OverPanel", &StageManager::OverPanel);
    f.Add("BudgetPanel", &StageManager::BudgetPanel);
    f.Add("TstatePanel", &StageManager::TstatePanel);
    f.Add("SstatePanel", &StageManager::SstatePanel);
    f.Add("HdetailPanel", &StageManager::HdetailPanel);
    f.Add("SheetPanel", &StageManager::SheetPanel);
    f.Add("LoanPanel", &StageManager::LoanPanel);
    f.Add("SponsorPanel", &StageManager::SponsorPanel);
    f.Add("ShowControl", &StageManager::ShowControl);
    f.Add("GuideControl", &StageManager::GuideControl);
}

std::int32_t StageManager::GameSpeed()
{
    // Without the shell (tests, tools) the game runs at speed 1.
    const std::int32_t speed = GameControl::Instance ? GameControl::Instance->GameSpeed() : 1;
    // A speed of 0 or less counts as 1, because Awake and RefreshSet divide DayLength by the
    // result.
    return speed > 0 ? speed : 1;
}

void StageManager::Awake()
{
    Instance = this;
    _state = StageState::Init;
    // The producer and the queue receive the stage while it has no school or clock yet, so their
    // constructors must not call SchoolInfo() or TimeManager() on it.
    _event_producer = std::make_unique<::EventProducer>(*this);
    _event_manager = std::make_unique<::EventManager>(*this);
    // With DayLength 1.0 and speed 2 the clock gets a day length of 0.5. It has to exist before
    // the school, whose constructor takes it.
    _time_manager = std::make_unique<::TimeManager>(*this, DayLength / static_cast<float>(GameSpeed()));
    // The school's nine parts and the school itself subscribe to the clock first, so their hooks
    // run before this component's day hook.
    _school_info = std::make_unique<Velmora::Data::SchoolInfo>(*_time_manager);
    _time_manager->OnDayChange().Add([this] { OnDayChange(); }, this);
    // Both steps need the finished objects: Subscribe hooks into the school's delegates, and
    // Register passes the school and the queue to the triggers.
    Subscribe();
    Register();
}

void StageManager::Subscribe()
{
    // The callbacks look at ShowControl when they fire, not now, so a stage without a top bar
    // simply drops the figure or prompt.
    Velmora::Data::SchoolInfo& school = *_school_info;
    Velmora::Data::TeacherInfo& teachers = school.TeacherInfo();
    school.OnNameChange.Add(
        [this](const std::string& name) {
            if (ShowControl) ShowControl->RefreshName(name);
        },
        this);
    school.OnMoneyChange.Add(
        [this](std::int64_t money) {
            if (ShowControl) ShowControl->RefreshMoney(money);
        },
        this);
    school.OnLevelChange.Add([this](std::int32_t previous) { OnShcoolLevelChange(previous); }, this);
    school.OnPrestigeChange.Add(
        [this](std::int32_t prestige) {
            if (ShowControl) ShowControl->RefreshSchool(prestige);
        },
        this);
    // This one goes to the producer instead of the top bar; the id tells it whose employment has
    // stopped.
    teachers.OnEmployStop.Add([this](std::int32_t id) { _event_producer->StopEmploy(id); }, this);
    teachers.OnTeacherPrompt.Add(
        [this](const std::string& text) {
            if (ShowControl) ShowControl->AppendPrompt(text, 1);
        },
        this);
    teachers.OnCountChange.Add(
        [this](std::int32_t count) {
            if (ShowControl) ShowControl->RefreshTeacher(count);
        },
        this);
    school.StudentInfo().OnCountChange.Add(
        [this](std::int32_t count) {
            if (ShowControl) ShowControl->RefreshStudent(count);
        },
        this);
    school.HardwareInfo().OnHardwarePrompt.Add(
        [this](const std::string& text) {
            if (ShowControl) ShowControl->AppendPrompt(text, 1);
        },
        this);
}

void StageManager::Register()
{
    // A trigger or handler that cannot be built is left out (logged); its events are then dropped
    // with the queue's warning instead of the whole stage failing to start.
    for (const auto& entry : Velmora::Event::TriggerCatalog()) {
        // make runs before RegisterTrigger is entered, so a throw skips just this key and the loop
        // goes on with the next entry. Triggers are given the school and the queue, while the
        // handlers below are given the whole stage.
        try {
            _event_producer->RegisterTrigger(entry.key, entry.make(*_school_info, *_event_manager));
        } catch (const std::exception& ex) {
            Engine::Log(Engine::LogLevel::Error, "StageManager: trigger " + entry.key + ": " + ex.what());
        }
    }
    for (const auto& entry : Velmora::Event::HandlerCatalog()) {
        try {
            _event_manager->RegisterHandler(entry.name, entry.make(*this));
        } catch (const std::exception& ex) {
            Engine::Log(Engine::LogLevel::Error, "StageManager: handler " + entry.name + ": " + ex.what());
        }
    }
}

void StageManager::OnDestroy()
{
    // Cleared only while it still points here, so destroying an old stage after a new one has
    // woken does not take the new one away.
    if (Instance == this) Instance = nullptr;
}

void StageManager::Update()
{
    // A day change raised by the clock runs OnDayChange inside this call, so events posted by that
    // day's triggers are already queued when the queue takes its turn in the same frame.
    _time_manager->Work();
    _event_manager->Work();
}

void StageManager::SetState(StageState state)
{
    if (state == _state) return;
    // Stored before the delegate is raised, so a listener that asks State() sees the new value.
    _state = state;
    OnStateChange.Raise();
}

void StageManager::OnDayChange()
{
    _event_producer->Work();
    if (ShowControl)
        ShowControl->RefreshTime(_time_manager->CurrentYear(), _time_manager->CurrentMonth(),
                                 _time_manager->CurrentDay());
    // The save comes after the producer's work on purpose: StartOld does not run the triggers for
    // the restored date, so a save packed before them would lose that day's results.
    if (_time_manager->CurrentDay() == 1 && GameControl::Instance && GameControl::Instance->AutoSave()) SaveData(true);
}

void StageManager::OnShcoolLevelChange(std::int32_t previous)
{
    const std::int32_t current = _school_info->Level();
    std::unique_ptr<Velmora::Event::EventInfo> info = _event_manager->AllocEvent();
    info->SetInt("old_level", previous);
    info->SetInt("new_level", current);
    // Going from level 2 to 3 gives LevelUp, from 3 to 2 LevelDown. Both levels travel with the
    // event, so a handler need not ask the school, whose level may have moved on by then.
    info->SetName(previous < current ? "LevelUp" : "LevelDown");
    // Ownership of the event passes to the queue here; info is empty afterwards.
    _event_manager->AppendEvent(std::move(info));
    // RefreshSchool takes the prestige and not the level, so the current prestige is passed
    // although only the level change was reported.
    if (ShowControl) ShowControl->RefreshSchool(_school_info->Prestige());
}

void StageManager::RefreshTopBar(const std::string& name, std::int32_t year, std::int32_t month, std::int32_t day)
{
    if (!ShowControl) return;
    // The same top bar serves one game after another, so the prompts are reset before the new
    // figures go in.
    ShowControl->ResetPrompt();
    ShowControl->RefreshName(name);
    ShowControl->RefreshTime(year, month, day);
    ShowControl->RefreshMoney(_school_info->Money());
    ShowControl->RefreshSchool(_school_info->Prestige());
    ShowControl->RefreshTeacher(_school_info->TeacherInfo().TotalCount());
    ShowControl->RefreshStudent(_school_info->StudentInfo().TotalCount1());
}

void StageManager::ShowGuide()
{
    // The state is set before the guide opens because OnGuideCompleted ignores calls outside
    // Guide, even one made from within Show. Without a guide component the stage stays in Guide
    // until OnGuideCompleted is called from elsewhere.
    SetState(StageState::Guide);
    if (GuideControl) GuideControl->Show([this] { OnGuideCompleted(); });
}

void StageManager::ShowBannerAd()
{
    // No advertisement is requested here; the call only switches on the top bar's author display.
    if (ShowControl) ShowControl->RefreshAuthor(true);
}

void StageManager::StartNew(const std::string& name, bool check)
{
    using Velmora::Base::FoundingMonth;
    using Velmora::Base::FoundingYear;
    _time_manager->Init(FoundingYear, FoundingMonth, 1);
    _school_info->Init(name, check);
    // Also drops a level change that the new school's set-up posted.
    _event_manager->Reset();
    _event_producer->Reset();
    RefreshTopBar(name, FoundingYear, FoundingMonth, 1);
    // The panel may still be open from an earlier game that ended on this same stage.
    if (OverPanel) OverPanel->SetActive(false);
    ShowGuide();
}

void StageManager::OnGuideCompleted()
{
    // Stops a repeated callback from paying the starting money and land twice: the first call
    // leaves the state at Work, so a second one returns here.
    if (_state != StageState::Guide) return;
    const auto& conf = Velmora::Conf::ConfManager::Instance();
    // StartOld reads this flag. A game saved before this point opens the guide again when loaded,
    // a later one goes straight to Work.
    _school_info->SetGuide(true);
    _school_info->IncreaseMoney(conf.SchoolParam("MoneyInit"));
    _school_info->IncreaseArea(conf.SchoolParam("AreaInit"));
    _school_info->CalcPrestige();
    // The start date's own day change never happened.
    _event_producer->Work();
    // Set last, so listeners of OnStateChange find the starting money, the land and the first
    // day's triggers already in place.
    SetState(StageState::Work);
    ShowBannerAd();
}

namespace {

// The saved date when the game holds all three members, else nothing (the summary's date stands).
// Each is then read as an integer, and one that is not refuses the save: a date of the summary's
// beside a school of the save's would be half a restore.
std::optional<std::array<std::int32_t, 3>> SavedDate(const Table& table)
{
    const char* keys[] = {"year", "month", "day"};
    // One missing member gives up all three: with a year and a month but no day, the result is
    // empty, so table and summary values are never mixed in one date.
    for (const char* key : keys)
        if (!Velmora::Base::Find(table, key)) return std::nullopt;
    std::array<std::int32_t, 3> date{};
    for (std::size_t i = 0; i < date.size(); ++i) Velmora::Data::SavedForm::Load(table, keys[i], date[i]);
    return date;
}

} // namespace

void StageManager::StartOld(const SaveItem& data, const Table& table)
{
    try {
        // The date is read inside the try, so one that is not an integer also empties the stage
        // before the error goes on.
        const auto date = SavedDate(table).value_or(std::array<std::int32_t, 3>{data.Year(), data.Month(), data.Day()});
        // Only a month of the year has its month's rows (bills, study days), and only a date whose
        // code decodes back to it is uploaded and shown as itself.
        Velmora::Data::SavedForm::Require(Velmora::Base::IsKeptDate(date[0], date[1], date[2]),
                                          "date " + std::to_string(date[0]) + "-" + std::to_string(date[1]) + "-" +
                                              std::to_string(date[2]) + " has no month or no date code");
        _time_manager->Init(date[0], date[1], date[2]);
        // A member that is missing or no object is passed on as nothing: without its school the
        // game goes on with an empty one, without its queue or flags with none queued or running.
        _school_info->Init(SubTable(table, "school"));
        _event_manager->Init(SubTable(table, "eventmgr"));
        _event_producer->Init(SubTable(table, "eventpdr"));
    } catch (...) {
        // Never run a half-restored school.
        _event_manager->Reset();
        _event_producer->Reset();
        // The same empty school that a table without a school member gives, so the accessors keep
        // working on a valid object.
        _school_info->Init(nullptr);
        SetState(StageState::Init);
        // The caller still has to learn of the failure: StageEntry::Load logs it and returns to
        // the start panel.
        throw;
    }
    const std::int32_t area_init = Velmora::Conf::ConfManager::Instance().SchoolParam("AreaInit");
    if (_school_info->Area() < area_init) _school_info->IncreaseArea(area_init);
    RefreshTopBar(data.Name(), data.Year(), data.Month(), data.Day());
    // A school that was saved broken is shown its end screen and stays in Init, so neither the
    // guide nor Work begins. The state is Init even when the panel or its OverControl is missing.
    if (_school_info->Break()) {
        if (auto* over = OverPanel ? OverPanel->GetComponent<OverControl>() : nullptr) over->Show();
        SetState(StageState::Init);
    } else {
        if (OverPanel) OverPanel->SetActive(false);
        if (_school_info->Guide()) SetState(StageState::Work);
        else ShowGuide();
    }
    ShowBannerAd();
}

SavedGame StageManager::PackData() const
{
    // The writer appends to this string through a reference, and the shared pointer then carries
    // the finished text into the result without copying it.
    auto text = std::make_shared<std::string>();
    Velmora::Base::JsonWriter out(*text);
    out.OpenObject();
    // Key order in the text is alphabetical, from day to year. StartOld looks members up by name,
    // so a renamed key here has to be renamed there too.
    out.Member("day", _time_manager->CurrentDay());
    out.Key("eventmgr");
    out.Json(_event_manager->Pack());
    out.Key("eventpdr");
    out.Json(_event_producer->Pack());
    out.Member("month", _time_manager->CurrentMonth());
    out.Key("school");
    _school_info->Pack(out);
    out.Member("year", _time_manager->CurrentYear());
    out.CloseObject();
    return {std::move(text), _time_manager->CurrentYear(), _time_manager->CurrentMonth(), _time_manager->CurrentDay(),
            _school_info->Name()};
}

bool StageManager::SaveData(bool is_auto)
{
    if (!GameControl::Instance) {
        Engine::Log(Engine::LogLevel::Warn, "StageManager: no save store, the game was not saved");
        return false;
    }
    // Packed at the moment of the call, so play that goes on while the write is waiting does not
    // change what gets stored.
    const SavedGame game = PackData();
    DataManager& store = GameControl::Instance->DataManager();
    std::optional<std::future<bool>> written = is_auto ? store.SaveAuto(game) : store.Save(game);
    if (!written) return false;
    // A future has a single owner, so it is moved to the notice. The true below therefore says
    // that the write was queued, not that it succeeded.
    SaveFailureNotice::Follow(std::move(*written));
    return true;
}

// The clock was given a plain number in Awake, so a changed game speed has no effect until this
// runs.
void StageManager::RefreshSet() { _time_manager->Set(DayLength / static_cast<float>(GameSpeed())); }
