/*
 * Starts up the main scene and holds the player's settings and the sponsor names. Awake prepares
 * the save store, the configuration and the settings, and sets _ready only at its very end; Start
 * does nothing without that flag, so the platform steps, the music and the start panel all depend
 * on it. The setters write through Store to the settings at once. The sponsor reply arrives later
 * and only fills _sponsors, which RandomSponsor reads with a fallback, so nothing has to wait for
 * it.
 */
#include "Scripts/GameControl.h"

#include <exception>

#include "Code/Tool/NetworkTool.h"
#include "Engine/Application.h"
#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/SceneManager.h"
#include "Engine/Settings.h"
#include "Engine/Text.h"
#include "OtherSDK/LogTool.h"
#include "SDK/ChnlControl.h"
#include "SDK/SdkManager.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/GameConfig.h"
#include "Scripts/SoundControl.h"
#include "Scripts/StageManager.h"
#include "Scripts/StartFailure.h"

GameControl* GameControl::Instance = nullptr;

void GameControl::Declare(Engine::FieldList& f)
{
    f.Add("StartPanel", &GameControl::StartPanel);
    f.Add("CreatePanel", &GameControl::CreatePanel);
    f.Add("StagePanel", &GameControl::StagePanel);
    f.Add("ScreenPanel", &GameControl::ScreenPanel);
    f.Add("ErrorText", &GameControl::ErrorText);
    f.Add("FrameRate", &GameControl::FrameRate);
}

void GameControl::Awake()
{
    if (!Engine::GameObject::FindActive("SDK")) {
        // Opened without the loading scene: the platform layer must start first.
        Engine::SceneManager::LoadScene("load");
        // Leaving before Instance and _ready are set keeps this object inert: Start returns at
        // once and no other code finds it through Instance.
        return;
    }
    Instance = this;
    _game_speed = 1;
    _auto_save = true;
    _agree_flag = false;
    _data_manager = std::make_unique<::DataManager>();
    Engine::Application::SetTargetFrameRate(FrameRate);
    // Read here and not in ReadSettings, so the flag is known even when the configuration fails to
    // load.
    _debug_flag = Engine::Settings::GetInt(DebugFlagKey, 0);
    _sponsors.clear();
    try {
        // A fresh registry each time: loading appends, so a main scene entered again must not
        // load into the registry it already filled.
        Velmora::Conf::ConfManager::Reset();
        Velmora::Conf::ConfManager::Instance().Init();
    } catch (const std::exception& ex) {
        ShowFailure("配置表加载失败，游戏无法启动。", ex.what());
        return;
    }
    ReadSettings();
    if (ScreenPanel) ScreenPanel->SetActive(false);
    _ready = true;
}

void GameControl::OnDestroy()
{
    // Another GameControl may have taken Instance by the time this one is destroyed; the
    // comparison keeps that one in place.
    if (Instance == this) Instance = nullptr;
}

void GameControl::ReadSettings()
{
    // Auto save is on when nothing was ever stored, and otherwise only for a stored 1. The agree
    // flag below is off by default.
    _auto_save = !Engine::Settings::HasKey(AutoSaveKey) || Engine::Settings::GetInt(AutoSaveKey) == 1;
    // Taken as stored; the stage counts a speed below 1 as 1, so no value can stall its clock.
    _game_speed = Engine::Settings::GetInt(GameSpeedKey, 1);
    _agree_flag = Engine::Settings::GetInt(AgreeFlagKey, 0) == 1;
}

void GameControl::ShowFailure(const std::string& title, const std::string& detail)
{
    _ready = false;
    if (ScreenPanel) ScreenPanel->SetActive(true);
    ShowStartFailure(*this, ErrorText, title, detail);
}

void GameControl::Start()
{
    if (!_ready) return;
    try {
        // The failure callback may come after this component is gone, so it carries a token that
        // expires with the object and checks it before touching any member.
        Talvek::SDK::SdkManager::Instance().Work(nullptr, [this, alive = AliveToken()](const std::string& reason) {
            if (!alive.expired()) ShowFailure(PlatformFailureTitle, reason);
        });
    } catch (const std::exception& ex) {
        ShowFailure(PlatformFailureTitle, ex.what());
        return;
    }
    if (SoundControl::Instance) SoundControl::Instance->OrderMusic();
    SetPanel(StartPanel);
    RequestSponsors();
}

void GameControl::RequestSponsors()
{
    const std::string url = GameConfig::SponsorUrl();
    const Talvek::SDK::ChnlControl* chnl = Talvek::SDK::ChnlControl::Instance;
    if (url.empty() || !chnl) {
        LogTool::Norm("GameControl: no server host; sponsor names fall back to " + std::string(FallbackSponsor));
        return;
    }
    NetworkTool::AsyncGet(*this,
                          url + "?plat_id=" + std::to_string(chnl->Plat()) + "&chnl_id=" + std::to_string(chnl->Chnl()),
                          [this](bool flag, std::string data) {
                              // A failed request leaves _sponsors as it was, so levels without
                              // names keep using the fallback.
                              if (flag) FillSponsors(data);
                          });
}

void GameControl::FillSponsors(const std::string& reply)
{
    try {
        const Velmora::Base::Value table = Velmora::Base::ParseReply(reply);
        if (!table.is_object()) throw Velmora::Base::ValueError("the sponsor reply is not an object");
        for (const auto& [key, names] : table.items()) {
            const std::optional<std::int32_t> level = Velmora::Base::ParseInt32(key);
            if (!level) throw Velmora::Base::ValueError("sponsor level \"" + key + "\" is not an integer");
            // The level's entry is created and emptied before its value is checked. With {"1":
            // ["A"], "2": 5, "3": ["B"]}, level 1 gets its name, level 2 stays empty and so uses
            // the fallback, and level 3 is not read.
            std::vector<std::string>& list = _sponsors[*level];
            list.clear();
            if (!names.is_array()) throw Velmora::Base::ValueError("sponsor level " + key + " holds no list");
            for (const auto& name : names) list.push_back(Velmora::Base::ValueToText(name));
        }
    } catch (const std::exception& ex) {
        LogTool::Error(ex.what());
    }
}

std::string GameControl::RandomSponsor(std::int32_t level) const
{
    auto it = _sponsors.find(level);
    if (it == _sponsors.end() || it->second.empty()) return FallbackSponsor;
    const auto& names = it->second;
    // Empty lists were turned away above, so there is at least one index to draw.
    return names[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<std::int32_t>(names.size())))];
}

void GameControl::Create(std::int32_t ident)
{
    // The slot is set before the panel is shown, so code that runs on the panel's activation
    // already sees the new slot.
    _data_manager->SetIdent(ident);
    SetPanel(CreatePanel);
}

void GameControl::Home() { SetPanel(StartPanel); }

void GameControl::SetPanel(Engine::GameObject* panel)
{
    // All three main panels go off before one is switched on, so no two of them show together; a
    // null argument hides all three. ScreenPanel is not touched.
    for (Engine::GameObject* p : {StartPanel, CreatePanel, StagePanel})
        if (p) p->SetActive(false);
    if (panel) panel->SetActive(true);
}

void GameControl::Store(const char* key, std::int32_t value)
{
    Engine::Settings::SetInt(key, value);
    // Saved with every change, so a choice does not depend on the program ending normally.
    Engine::Settings::Save();
}

void GameControl::SetAutoSave(bool flag)
{
    Store(AutoSaveKey, flag ? 1 : 0);
    _auto_save = flag;
}

void GameControl::SetGameSpeed(std::int32_t speed)
{
    // The field is changed before RefreshSet is called below, so a stage that asks for the speed
    // there gets the new one.
    _game_speed = speed;
    Store(GameSpeedKey, speed);
    // A running game takes the new day length at once, keeping the part of a day already counted.
    if (StageManager::Instance) StageManager::Instance->RefreshSet();
}

void GameControl::SetAgreeFlag(bool flag)
{
    Store(AgreeFlagKey, flag ? 1 : 0);
    _agree_flag = flag;
}

void GameControl::SetDebugFlag(std::int32_t flag)
{
    _debug_flag = flag;
    Store(DebugFlagKey, flag);
}
