#pragma once
// The main scene's music and sound effects, with the player's two switches kept in the settings
// store ("Effct", "Music": 1 on, anything else off, absent on). The music runs through its
// playlist one clip after another; an effect stops the music, and when the effect has finished
// the music goes on with the next clip.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Audio.h"
#include "Engine/Component.h"

namespace Engine {
class FieldList;
class GameObject;
} // namespace Engine

enum class PlayType { None = 0, Order = 1, Repeat = 2, Random = 3 };

class SoundControl : public Engine::Component {
public:
    static SoundControl* Instance;
    static constexpr const char* EffctKey = "Effct";
    static constexpr const char* MusicKey = "Music";

    // Switch faces, each optional: "open" shows while the sound is on, "close" while it is off.
    Engine::GameObject* EffctOpenBtn = nullptr;
    Engine::GameObject* EffctCloseBtn = nullptr;
    Engine::GameObject* MusicOpenBtn = nullptr;
    Engine::GameObject* MusicCloseBtn = nullptr;
    // Clip resources ("Sound/click"); an effect is looked up by the clip's own name ("click").
    std::vector<std::string> EffctAssets;
    std::vector<std::string> MusicAssets;

    Engine::AudioSource* EffctAudio = nullptr;
    Engine::AudioSource* MusicAudio = nullptr;

    void PlayEffect(const std::string& name);
    void OrderMusic();
    void RepeatMusic();
    void RandomMusic();
    void PlayMusic();

    void EffctOpenClick();
    void EffctCloseClick();
    void MusicOpenClick();
    void MusicCloseClick();

    PlayType playType() const { return _play_type; }
    std::int32_t musicIndex() const { return _music_index; }

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SwitchEffct(bool on);
    void SwitchMusic(bool on);
    void PlayIndex(std::int32_t index);
    static void Store(const char* key, bool on);

    bool _effct_flag = false;
    std::int32_t _music_index = -1;
    PlayType _play_type = PlayType::None;
};
