#include "Engine/Sdl/MixerAudio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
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
// clang-format off
#define VELMORA_MIX_FUNCTIONS(X)                                                                                       \
    X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(ReserveChannels) X(LoadWAV) X(FreeChunk)     \
    X(PlayChannel) X(HaltChannel) X(Playing) X(GetChunk) X(Volume)
// clang-format on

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

// One clip at a time on a mixing channel: the music's own reserved channel, or any free one. A
// clip not decoded yet is decoded on a worker that starts it once done, so that the frame which
// asked for it (the main scene's first, for the first track) does not wait; it counts as playing
// meanwhile, and a Stop or another Play before the decode ends cancels it.
class ChunkVoice : public IAudioVoice {
public:
    ChunkVoice(std::shared_ptr<MixerDevice> device, const MixerApi& mix, int channel)
        : device_(std::move(device)), state_(std::make_shared<State>(mix, channel))
    {}
    ~ChunkVoice() override { Stop(); }

    bool Play(std::string_view clip, bool loop) override
    {
        Stop();
        std::optional<MixerDevice::Decoded> decoded = device_->Chunk(clip);
        if (!decoded) return false;
        std::lock_guard lock(state_->mutex);
        if (decoded->wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            return state_->Start(decoded->get(), loop);
        state_->pending = true;
        const int request = ++state_->request;
        device_->Later([state = state_, decoded = *decoded, loop, request] {
            Mix_Chunk* c = decoded.get();
            std::lock_guard later(state->mutex);
            if (state->request != request) return;
            state->pending = false;
            state->Start(c, loop);
        });
        return true;
    }
    void Stop() override
    {
        std::lock_guard lock(state_->mutex);
        ++state_->request;
        state_->pending = false;
        if (state_->Playing()) state_->mix.HaltChannel(state_->channel);
        state_->channel = -1;
        state_->chunk = nullptr;
    }
    bool IsPlaying() const override
    {
        std::lock_guard lock(state_->mutex);
        return state_->pending || state_->Playing();
    }
    void SetVolume(float volume) override
    {
        std::lock_guard lock(state_->mutex);
        state_->volume = MixVolume(volume);
        if (state_->Playing()) state_->mix.Volume(state_->channel, state_->volume);
    }

private:
    // Shared with the worker that starts a clip once it is decoded; guarded by mutex.
    struct State {
        State(const MixerApi& m, int fixed_channel) : mix(m), fixed(fixed_channel) {}

        // False (logged) when c is null or no channel takes it.
        bool Start(Mix_Chunk* c, bool loop)
        {
            if (!c) return false;
            channel = mix.PlayChannel(fixed, c, loop ? -1 : 0);
            if (channel < 0) {
                Log(LogLevel::Warn, std::string("sound: ") + Mix_GetError());
                return false;
            }
            chunk = c;
            mix.Volume(channel, volume);
            return true;
        }
        // A shared channel may have been reused by another voice once this clip ended.
        bool Playing() const { return channel >= 0 && mix.Playing(channel) && mix.GetChunk(channel) == chunk; }

        std::mutex mutex;
        const MixerApi& mix;
        const int fixed;
        Mix_Chunk* chunk = nullptr;
        int channel = -1;
        int volume = MIX_MAX_VOLUME;
        bool pending = false;
        int request = 0; // a pending start runs only while no Stop or Play came after it
    };

    std::shared_ptr<MixerDevice> device_;
    std::shared_ptr<State> state_;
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
    std::call_once(started_, [this] {
        loading_.wait();
        const MixerApi* mix = LoadMixer();
        if (!mix) return;
        mix->Init(MIX_INIT_OGG);
        if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log(LogLevel::Warn, std::string("no sound: ") + Mix_GetError());
            mix->Quit();
            return;
        }
        mix->AllocateChannels(16);
        mix->ReserveChannels(1); // the music's, never taken by an effect
        mix_ = mix;
    });
    return mix_ != nullptr;
}

MixerDevice::~MixerDevice()
{
    // The workers use the mixer and the clips: they end first.
    for (auto& work : later_) work.wait();
    if (mix_) {
        mix_->HaltChannel(-1);
        for (auto& [name, c] : chunks_)
            if (c.valid() && c.get()) mix_->FreeChunk(c.get());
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

std::optional<MixerDevice::Decoded> MixerDevice::Chunk(std::string_view clip)
{
    // A mixer that has not opened its device (or could not) decodes nothing: its loaders need it.
    if (!Started()) return std::nullopt;
    const std::string key(clip);
    std::lock_guard lock(mutex_);
    if (auto it = chunks_.find(key); it != chunks_.end()) {
        if (!it->second.valid()) return std::nullopt;
        return it->second;
    }
    const auto path = ClipPath(clip);
    if (!path) {
        Log(LogLevel::Warn, "sound clip '" + key + "' cannot be loaded");
        chunks_[key] = {};
        return std::nullopt;
    }
    Decoded decoded = std::async(std::launch::async, [this, key, file = *path] {
                          // One at a time: SDL_mixer's loaders are not known to be reentrant.
                          std::lock_guard one(decoding_);
                          Mix_Chunk* c = mix_->LoadWAV(file.c_str());
                          if (!c) Log(LogLevel::Warn, "sound clip '" + key + "' cannot be loaded");
                          return c;
                      }).share();
    chunks_[key] = decoded;
    return decoded;
}

void MixerDevice::Later(std::function<void()> work)
{
    std::lock_guard lock(mutex_);
    // Finished ones are let go here, so the list holds only the starts still waiting.
    std::erase_if(later_, [](const std::future<void>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    later_.push_back(std::async(std::launch::async, std::move(work)));
}

} // namespace Engine::Sdl
