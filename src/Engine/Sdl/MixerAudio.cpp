#include "Engine/Sdl/MixerAudio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Engine/SafeMath.h"

namespace Engine::Sdl {
namespace {

int MixVolume(float v) { return Velmora::Base::ToInt32(std::round(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

std::optional<std::string> ClipPath(std::string_view clip)
{
    auto p = Resources::Resolve(std::string(clip) + ".ogg");
    if (!p) p = Resources::Resolve(clip);
    if (!p) return std::nullopt;
    return p->string();
}

class MusicVoice : public IAudioVoice {
public:
    explicit MusicVoice(std::shared_ptr<MixerDevice> device) : device_(std::move(device)) {}
    ~MusicVoice() override { Stop(); }

    bool Play(std::string_view clip, bool loop) override
    {
        Mix_Music* m = device_->Music(clip);
        if (!m) return false;
        Mix_VolumeMusic(volume_);
        if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
            Log(LogLevel::Warn, std::string("music: ") + Mix_GetError());
            return false;
        }
        playing_ = m;
        return true;
    }
    void Stop() override
    {
        if (IsPlaying()) Mix_HaltMusic();
        playing_ = nullptr;
    }
    bool IsPlaying() const override { return playing_ && Mix_PlayingMusic(); }
    void SetVolume(float volume) override
    {
        volume_ = MixVolume(volume);
        if (IsPlaying()) Mix_VolumeMusic(volume_);
    }

private:
    std::shared_ptr<MixerDevice> device_;
    Mix_Music* playing_ = nullptr;
    int volume_ = MIX_MAX_VOLUME;
};

class EffectVoice : public IAudioVoice {
public:
    explicit EffectVoice(std::shared_ptr<MixerDevice> device) : device_(std::move(device)) {}
    ~EffectVoice() override { Stop(); }

    bool Play(std::string_view clip, bool loop) override
    {
        Stop();
        Mix_Chunk* c = device_->Chunk(clip);
        if (!c) return false;
        channel_ = Mix_PlayChannel(-1, c, loop ? -1 : 0);
        if (channel_ < 0) {
            Log(LogLevel::Warn, std::string("sound effect: ") + Mix_GetError());
            return false;
        }
        chunk_ = c;
        Mix_Volume(channel_, volume_);
        return true;
    }
    void Stop() override
    {
        if (IsPlaying()) Mix_HaltChannel(channel_);
        channel_ = -1;
        chunk_ = nullptr;
    }
    // The channel may have been reused by another voice once this clip ended.
    bool IsPlaying() const override { return channel_ >= 0 && Mix_Playing(channel_) && Mix_GetChunk(channel_) == chunk_; }
    void SetVolume(float volume) override
    {
        volume_ = MixVolume(volume);
        if (IsPlaying()) Mix_Volume(channel_, volume_);
    }

private:
    std::shared_ptr<MixerDevice> device_;
    Mix_Chunk* chunk_ = nullptr;
    int channel_ = -1;
    int volume_ = MIX_MAX_VOLUME;
};

} // namespace

std::shared_ptr<MixerDevice> MixerDevice::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(LogLevel::Warn, std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log(LogLevel::Warn, std::string("no sound: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(16);
    return std::shared_ptr<MixerDevice>(new MixerDevice());
}

MixerDevice::~MixerDevice()
{
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [name, m] : music_)
        if (m) Mix_FreeMusic(m);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<IAudioVoice> MixerDevice::OpenVoice(AudioChannel channel)
{
    if (channel == AudioChannel::Music) return std::make_unique<MusicVoice>(shared_from_this());
    return std::make_unique<EffectVoice>(shared_from_this());
}

Mix_Music* MixerDevice::Music(std::string_view clip)
{
    const std::string key(clip);
    if (auto it = music_.find(key); it != music_.end()) return it->second;
    Mix_Music* m = nullptr;
    if (const auto path = ClipPath(clip)) m = Mix_LoadMUS(path->c_str());
    if (!m) Log(LogLevel::Warn, "music clip '" + key + "' cannot be loaded");
    music_[key] = m;
    return m;
}

Mix_Chunk* MixerDevice::Chunk(std::string_view clip)
{
    const std::string key(clip);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (const auto path = ClipPath(clip)) c = Mix_LoadWAV(path->c_str());
    if (!c) Log(LogLevel::Warn, "sound clip '" + key + "' cannot be loaded");
    chunks_[key] = c;
    return c;
}

} // namespace Engine::Sdl
