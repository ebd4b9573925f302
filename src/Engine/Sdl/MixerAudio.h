#pragma once
// The sound device on SDL_mixer: the music channel streams one clip at a time; effects play
// on mixing channels, several at once. Clips are loaded by name from res/ once and kept.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Engine/Audio.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace Engine::Sdl {

class MixerDevice : public IAudioDevice, public std::enable_shared_from_this<MixerDevice> {
public:
    // nullptr (logged) when no sound device can be opened.
    static std::shared_ptr<MixerDevice> Open();
    ~MixerDevice() override;
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    std::unique_ptr<IAudioVoice> OpenVoice(AudioChannel channel) override;

    // nullptr when the clip cannot be loaded (logged once).
    Mix_Music* Music(std::string_view clip);
    Mix_Chunk* Chunk(std::string_view clip);

private:
    MixerDevice() = default;

    std::unordered_map<std::string, Mix_Music*> music_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

} // namespace Engine::Sdl
