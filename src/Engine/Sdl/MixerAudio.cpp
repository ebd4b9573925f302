#include "Engine/Sdl/MixerAudio.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <SDL.h>
#include <SDL_mixer.h>

#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Engine/SafeMath.h"
#include "Engine/SharedLibrary.h"

namespace Engine::Sdl {

// SDL_mixer and the decoders and synthesisers it brings (a dozen libraries: fluidsynth, jack,
// readline, modplug, ...) are opened on a thread of their own when the device opens, not linked:
// binding them cost a tenth of the game's start, and no voice is needed before the main scene.
#define VELMORA_MIX_FUNCTIONS(X)                                                                                       \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(ReserveChannels) X(LoadWAV) X(FreeChunk)     \
    X(PlayChannel) X(HaltChannel) X(Playing) X(GetChunk) X(Volume)

struct MixerApi {
#define VELMORA_MIX_MEMBER(name) decltype(&::Mix_##name) name = nullptr;
    VELMORA_MIX_FUNCTIONS(VELMORA_MIX_MEMBER)
#undef VELMORA_MIX_MEMBER
};

namespace {

static_assert(SDL_MIXER_MAJOR_VERSION == 2);
constexpr const char* kMixerSoname = "libSDL2_mixer-2.0.so.0";
constexpr int kMusicChannel = 0;

// Opened and bound once; nullptr, logged once, when the library is missing or lacks a function.
const MixerApi* LoadMixer()
{
    static const std::optional<MixerApi> api = []() -> std::optional<MixerApi> {
        SharedLibrary library(kMixerSoname);
        MixerApi m;
#define VELMORA_MIX_BIND(name) library.Bind(m.name, "Mix_" #name);
        VELMORA_MIX_FUNCTIONS(VELMORA_MIX_BIND)
#undef VELMORA_MIX_BIND
        if (!library.Error().empty()) {
            Log(LogLevel::Warn, "no sound: " + library.Error());
            return std::nullopt;
        }
        return m;
    }();
    return api ? &*api : nullptr;
}

int MixVolume(float v) { return Velmora::Base::ToInt32(std::round(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

std::optional<std::string> ClipPath(std::string_view clip)
{
    auto p = Resources::Resolve(std::string(clip) + ".ogg");
    if (!p) p = Resources::Resolve(clip);
    if (!p) return std::nullopt;
    return p->string();
}

// One clip at a time on a mixing channel: the music's own reserved channel, or any free one.
class ChunkVoice : public IAudioVoice {
public:
    ChunkVoice(std::shared_ptr<MixerDevice> device, const MixerApi& mix, int channel)
        : device_(std::move(device)), mix_(mix), fixed_(channel)
    {
    }
    ~ChunkVoice() override { Stop(); }

    bool Play(std::string_view clip, bool loop) override
    {
        Stop();
        Mix_Chunk* c = device_->Chunk(clip);
        if (!c) return false;
        channel_ = mix_.PlayChannel(fixed_, c, loop ? -1 : 0);
        if (channel_ < 0) {
            Log(LogLevel::Warn, std::string("sound: ") + Mix_GetError());
            return false;
        }
        chunk_ = c;
        mix_.Volume(channel_, volume_);
        return true;
    }
    void Stop() override
    {
        if (IsPlaying()) mix_.HaltChannel(channel_);
        channel_ = -1;
        chunk_ = nullptr;
    }
    // A shared channel may have been reused by another voice once this clip ended.
    bool IsPlaying() const override { return channel_ >= 0 && mix_.Playing(channel_) && mix_.GetChunk(channel_) == chunk_; }
    void SetVolume(float volume) override
    {
        volume_ = MixVolume(volume);
        if (IsPlaying()) mix_.Volume(channel_, volume_);
    }

private:
    std::shared_ptr<MixerDevice> device_;
    const MixerApi& mix_;
    const int fixed_;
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
    std::shared_ptr<MixerDevice> device(new MixerDevice());
    device->loading_ = std::async(std::launch::async, [] { LoadMixer(); });
    return device;
}

bool MixerDevice::Started()
{
    if (started_) return mix_ != nullptr;
    started_ = true;
    loading_.wait();
    const MixerApi* mix = LoadMixer();
    if (!mix) return false;
    mix->Init(MIX_INIT_OGG);
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log(LogLevel::Warn, std::string("no sound: ") + Mix_GetError());
        mix->Quit();
        return false;
    }
    mix->AllocateChannels(16);
    mix->ReserveChannels(1); // the music's, never taken by an effect
    mix_ = mix;
    return true;
}

MixerDevice::~MixerDevice()
{
    if (mix_) {
        mix_->HaltChannel(-1);
        for (auto& [name, c] : chunks_)
            if (c) mix_->FreeChunk(c);
        mix_->CloseAudio();
        mix_->Quit();
    }
    if (loading_.valid()) loading_.wait();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<IAudioVoice> MixerDevice::OpenVoice(AudioChannel channel)
{
    // Without the mixer the sources play silently, as they do with no device at all.
    if (!Started()) return Audio::Silent().OpenVoice(channel);
    return std::make_unique<ChunkVoice>(shared_from_this(), *mix_, channel == AudioChannel::Music ? kMusicChannel : -1);
}

Mix_Chunk* MixerDevice::Chunk(std::string_view clip)
{
    const std::string key(clip);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (const auto path = ClipPath(clip)) c = mix_->LoadWAV(path->c_str());
    if (!c) Log(LogLevel::Warn, "sound clip '" + key + "' cannot be loaded");
    chunks_[key] = c;
    return c;
}

} // namespace Engine::Sdl
