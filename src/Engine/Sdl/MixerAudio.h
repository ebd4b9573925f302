#pragma once
// The sound device on SDL_mixer: music plays one clip at a time on a mixing channel of its own;
// effects play on the others, several at once. Clips are loaded by name from res/ once and kept
// decoded, so a looping track costs only its mixing (streaming decoded it again on every pass,
// half the game's processor time while it stood still).
// SDL_mixer is opened on a thread of its own when the device opens and is first waited for when a
// voice is opened; without it (or without a sound device for it) the voices play silently.
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Audio.h"

struct Mix_Chunk;

namespace Engine::Sdl {

struct MixerApi;

class MixerDevice : public IAudioDevice, public std::enable_shared_from_this<MixerDevice> {
public:
    // nullptr (logged) when SDL's audio cannot start.
    static std::shared_ptr<MixerDevice> Open();
    ~MixerDevice() override;
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    std::unique_ptr<IAudioVoice> OpenVoice(AudioChannel channel) override;

    // A clip being decoded on a worker, or decoded; it yields nullptr when it cannot be decoded.
    using Decoded = std::shared_future<Mix_Chunk*>;
    // The clip, its decoding started the first time; nothing when there is no such clip or the
    // device cannot play (the mixer never touched then). Failures are logged once. From any thread.
    std::optional<Decoded> Chunk(std::string_view clip);
    // Runs work on a worker that the device waits for before it closes.
    void Later(std::function<void()> work);

private:
    MixerDevice() = default;
    // Waits for SDL_mixer and opens the sound device on it, the first time (callers on other
    // threads wait for that); false (logged once) when there is no sound.
    bool Started();

    std::future<void> loading_;
    std::once_flag started_;
    const MixerApi* mix_ = nullptr; // set once the device is open; null when it cannot play
    std::mutex mutex_;              // guards chunks_ and later_
    std::mutex decoding_;
    std::unordered_map<std::string, Decoded> chunks_;
    std::vector<std::future<void>> later_;
};

} // namespace Engine::Sdl
