/*
 * Runs music and effects on two audio sources that Awake adds to its own object. Update is the
 * sequencer: when no effect is pending and the music source has gone idle, it calls PlayMusic,
 * which repeats the last chosen mode and so starts the next clip. PlayEffect stops the music and
 * raises _effct_flag, which holds Update back until the effect source is idle. A music volume of 0
 * doubles as the switched-off mark, so the volume must not be zeroed for other reasons.
 */
#include "Scripts/SoundControl.h"

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Settings.h"

namespace {

constexpr float MusicVolume = 0.2f;

bool SwitchedOn(const char* key) { return !Engine::Settings::HasKey(key) || Engine::Settings::GetInt(key) == 1; }

void Show(Engine::GameObject* face, bool shown)
{
    if (face) face->SetActive(shown);
}

std::string ClipName(const std::string& asset)
{
    const std::size_t slash = asset.rfind('/');
    return slash == std::string::npos ? asset : asset.substr(slash + 1);
}

} // namespace

SoundControl* SoundControl::Instance = nullptr;

void SoundControl::Declare(Engine::FieldList& f)
{
    f.Add("EffctOpenBtn", &SoundControl::EffctOpenBtn);
    f.Add("EffctCloseBtn", &SoundControl::EffctCloseBtn);
    f.Add("MusicOpenBtn", &SoundControl::MusicOpenBtn);
    f.Add("MusicCloseBtn", &SoundControl::MusicCloseBtn);
    f.Add("EffctAssets", &SoundControl::EffctAssets);
    f.Add("MusicAssets", &SoundControl::MusicAssets);
    f.Method("EffctOpenClick", &SoundControl::EffctOpenClick);
    f.Method("EffctCloseClick", &SoundControl::EffctCloseClick);
    f.Method("MusicOpenClick", &SoundControl::MusicOpenClick);
    f.Method("MusicCloseClick", &SoundControl::MusicCloseClick);
}

void SoundControl::Awake()
{
    Instance = this;
    _effct_flag = false;
    _music_index = -1;
    _play_type = PlayType::None;
    // Both sources must exist before the switches are applied below, since those set their
    // volumes.
    EffctAudio = gameObject()->AddComponent<Engine::AudioSource>();
    EffctAudio->channel = Engine::AudioChannel::Effect;
    MusicAudio = gameObject()->AddComponent<Engine::AudioSource>();
    MusicAudio->channel = Engine::AudioChannel::Music;
    SwitchEffct(SwitchedOn(EffctKey));
    // The play type is still None here, so switching on starts no clip. Music begins once
    // OrderMusic, RepeatMusic or RandomMusic has chosen a mode.
    SwitchMusic(SwitchedOn(MusicKey));
}

void SoundControl::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void SoundControl::Update()
{
    if (!_effct_flag) {
        if (MusicAudio->volume != 0.0f && !MusicAudio->isPlaying()) PlayMusic();
    } else if (!EffctAudio->isPlaying()) {
        // Only the flag is cleared in this frame; the music restarts on the following Update.
        _effct_flag = false;
    }
}

void SoundControl::PlayEffect(const std::string& name)
{
    // Raised before the lookup, so it is set for an unknown name too. Update drops it again once
    // it finds the effect source idle.
    _effct_flag = true;
    MusicAudio->Stop();
    for (const auto& asset : EffctAssets) {
        if (ClipName(asset) == name) {
            EffctAudio->PlayClip(asset);
            return;
        }
    }
}

void SoundControl::PlayIndex(std::int32_t index)
{
    _music_index = index;
    // The index is not checked here. Callers return early on an empty list and pass a position
    // inside it.
    MusicAudio->PlayClip(MusicAssets[static_cast<std::size_t>(index)]);
}

void SoundControl::OrderMusic()
{
    // The mode is recorded even when the list is empty, so playType reports the request although
    // nothing plays.
    _play_type = PlayType::Order;
    if (MusicAssets.empty()) return;
    const auto count = static_cast<std::int32_t>(MusicAssets.size());
    // The initial -1 leads to clip 0. With three clips, index 1 leads to 2 and index 2 wraps to 0.
    PlayIndex(_music_index + 1 >= count ? 0 : _music_index + 1);
}

void SoundControl::RepeatMusic()
{
    _play_type = PlayType::Repeat;
    if (MusicAssets.empty()) return;
    // Starts the current clip again from the list, or clip 0 if none has been played yet.
    PlayIndex(_music_index < 0 ? 0 : _music_index);
}

void SoundControl::RandomMusic()
{
    _play_type = PlayType::Random;
    if (MusicAssets.empty()) return;
    PlayIndex(Engine::Random::Range(0, static_cast<std::int32_t>(MusicAssets.size())));
}

void SoundControl::PlayMusic()
{
    switch (_play_type) {
    case PlayType::Order: OrderMusic(); break;
    case PlayType::Repeat: RepeatMusic(); break;
    case PlayType::Random: RandomMusic(); break;
    case PlayType::None: break;
    }
}

void SoundControl::SwitchEffct(bool on)
{
    EffctAudio->SetVolume(on ? 1.0f : 0.0f);
    Show(EffctOpenBtn, on);
    Show(EffctCloseBtn, !on);
}

void SoundControl::SwitchMusic(bool on)
{
    MusicAudio->SetVolume(on ? MusicVolume : 0.0f);
    // Switching on goes through the play mode rather than resuming the stopped clip: in Order mode
    // the next clip starts, in Repeat mode the same one starts over.
    if (on) PlayMusic();
    else MusicAudio->Stop();
    Show(MusicOpenBtn, on);
    Show(MusicCloseBtn, !on);
}

void SoundControl::Store(const char* key, bool on)
{
    Engine::Settings::SetInt(key, on ? 1 : 0);
    Engine::Settings::Save();
}

// This face is visible while effects are on, so its click switches them off. The choice is saved
// at once and then applied; the other three clicks follow the same pattern.
void SoundControl::EffctOpenClick()
{
    Store(EffctKey, false);
    SwitchEffct(false);
}

void SoundControl::EffctCloseClick()
{
    Store(EffctKey, true);
    SwitchEffct(true);
}

void SoundControl::MusicOpenClick()
{
    Store(MusicKey, false);
    SwitchMusic(false);
}

void SoundControl::MusicCloseClick()
{
    Store(MusicKey, true);
    SwitchMusic(true);
}
