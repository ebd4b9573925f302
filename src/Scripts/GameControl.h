#pragma once
// The root of the main scene. It refuses to run without the platform layer (sending the player
// back to the loading scene), creates the save-slot store, loads the configuration, reads the
// player's settings, then runs the flow's "work" steps, starts the music, shows the start panel
// and asks the maker's server for the sponsor names. A configuration that fails to load is shown
// on the screen panel, naming table, row and key, and the program then quits; no game starts.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Component.h"
#include "Scripts/DataManager.h"

namespace Engine {
class FieldList;
class GameObject;
class Text;
} // namespace Engine

class GameControl : public Engine::Component {
public:
    static GameControl* Instance;
    static constexpr const char* AutoSaveKey = "IsAutoSave";
    static constexpr const char* GameSpeedKey = "GameSpeed";
    static constexpr const char* AgreeFlagKey = "AgreeFlag";
    static constexpr const char* DebugFlagKey = "DebugFlag";
    // The sponsor name when the server gave none for a level.
    static constexpr const char* FallbackSponsor = "岚舟工作室";

    Engine::GameObject* StartPanel = nullptr;
    Engine::GameObject* CreatePanel = nullptr;
    Engine::GameObject* StagePanel = nullptr;
    Engine::GameObject* ScreenPanel = nullptr;
    // Where a configuration failure is shown (on the screen panel); optional.
    Engine::Text* ErrorText = nullptr;
    std::int32_t FrameRate = 30;

    bool AutoSave() const { return _auto_save; }
    std::int32_t GameSpeed() const { return _game_speed; }
    bool AgreeFlag() const { return _agree_flag; }
    std::int32_t DebugFlag() const { return _debug_flag; }
    ::DataManager& DataManager() { return *_data_manager; }

    // Sets the current slot and shows the school-creation panel.
    void Create(std::int32_t ident);
    // Shows the start panel (the caller has ended the running game).
    void Home();
    void SetPanel(Engine::GameObject* panel);

    // Each stores the value in the settings store and saves it.
    void SetAutoSave(bool flag);
    // The settings screen offers 1 and 2; a running game takes the new day length at once.
    void SetGameSpeed(std::int32_t speed);
    void SetAgreeFlag(bool flag);
    void SetDebugFlag(std::int32_t flag);

    // A name drawn uniformly from the server's list for the level, else FallbackSponsor.
    std::string RandomSponsor(std::int32_t level) const;
    // Fills the sponsor names from the server's reply: {"<level>": ["name", ...], ...}. A fault
    // stops the filling there (logged) and keeps what came before.
    void FillSponsors(const std::string& reply);

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ReadSettings();
    void ShowFailure(const std::string& title, const std::string& detail);
    void RequestSponsors();
    static void Store(const char* key, std::int32_t value);

    bool _ready = false;
    bool _auto_save = true;
    std::int32_t _game_speed = 1;
    bool _agree_flag = false;
    std::int32_t _debug_flag = 0;
    std::unique_ptr<::DataManager> _data_manager;
    std::map<std::int32_t, std::vector<std::string>> _sponsors;
};
