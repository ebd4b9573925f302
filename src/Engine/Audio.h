#pragma once
// Sound: an AudioSource component plays one named clip ("Sound/click" is res/Sound/click.ogg)
// on one of two channels, music or effects. The presentation backend installs the device at
// start-up; without one the sources play silently, each clip lasting as long as the file says.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Component.h"

namespace Engine {

class FieldList;

enum class AudioChannel { Music = 0, Effect = 1 };

// One playing voice of the device.
class IAudioVoice {
public:
    virtual ~IAudioVoice() = default;
    // False when the clip cannot be found or decoded (nothing plays).
    virtual bool Play(std::string_view clip, bool loop) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // 0 (silent) to 1.
    virtual void SetVolume(float volume) = 0;
};

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    virtual std::unique_ptr<IAudioVoice> OpenVoice(AudioChannel channel) = 0;
};

class Audio {
public:
    // nullptr restores the silent device; sources made afterwards use the new device.
    static void Install(std::shared_ptr<IAudioDevice> device);
    static IAudioDevice& Device();
    // The device without sound, in use while none is installed.
    static IAudioDevice& Silent();
    // Seconds a clip lasts, read from its Ogg file; nothing when unknown.
    static std::optional<double> ClipLength(std::string_view clip);
};

class AudioSource : public Component {
public:
    AudioChannel channel = AudioChannel::Effect;
    std::string clip;
    float volume = 1.0f;
    bool loop = false;

    // Plays clip from its start (a missing clip plays nothing and is logged).
    void Play();
    void PlayClip(std::string name);
    void Stop();
    bool isPlaying() const;
    void SetVolume(float v);

    static void Declare(FieldList& fields);

protected:
    void OnDestroy() override { voice_.reset(); }

private:
    IAudioVoice& Voice();
    std::unique_ptr<IAudioVoice> voice_;
};

} // namespace Engine
