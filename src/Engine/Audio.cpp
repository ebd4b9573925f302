/*
 * Plays named clips through the voices of an exchangeable device. An AudioSource opens its voice
 * on first need through Audio::Device and keeps it, so a device installed later does not reach a
 * source that already has one. The silent fallback reads a clip's length from its Ogg file and
 * compares it with the clock, so code waiting for a clip to end works without sound too.
 */
#include "Engine/Audio.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Engine/ComponentType.h"
#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Engine/Time.h"

namespace Engine {
namespace {

// Puts four bytes together, lowest first, whatever the host's byte order; the caller has to check
// that at + 3 is in range. Going through unsigned char keeps bytes from 0x80 up from
// sign-extending into the higher bits.
std::uint32_t ReadLe32(const std::string& b, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// Length of an Ogg Vorbis file: the granule (sample) position of the last page over the rate
// in the identification header.
std::optional<double> OggVorbisLength(const std::string& bytes)
{
    const auto id = bytes.find("\x01vorbis");
    // The rate follows 1 type byte, 6 letters, 4 version bytes and 1 channel byte, so it fills
    // bytes 12 to 15 and 16 bytes must be present.
    if (id == std::string::npos || id + 16 > bytes.size()) return std::nullopt;
    const std::uint32_t rate = ReadLe32(bytes, id + 12);
    const auto last = bytes.rfind("OggS");
    // The position fills bytes 6 to 13 of the page header, hence the 14; a zero rate is refused
    // because it is the divisor below.
    if (rate == 0 || last == std::string::npos || last + 14 > bytes.size()) return std::nullopt;
    std::uint64_t granule = 0;
    // Goes from the top byte down because the field is little-endian. A last position of 132300 at
    // 44100 Hz gives 3 seconds.
    for (int i = 7; i >= 0; --i)
        granule = granule << 8 | static_cast<unsigned char>(bytes[last + 6 + static_cast<std::size_t>(i)]);
    return static_cast<double>(granule) / rate;
}

// The device without sound: a clip "plays" for its length on the unscaled clock.
class SilentVoice : public IAudioVoice {
public:
    bool Play(std::string_view clip, bool loop) override
    {
        const auto length = Audio::ClipLength(clip);
        if (!length) return false;
        loop_ = loop;
        until_ = Time::unscaledTime() + *length;
        return true;
    }
    void Stop() override { until_ = -1.0; }
    // A looping clip has no end time to reach, so it counts as playing until Stop sets until_ to
    // -1.
    bool IsPlaying() const override { return loop_ ? until_ >= 0.0 : Time::unscaledTime() < until_; }
    void SetVolume(float) override {}

private:
    double until_ = -1.0;
    bool loop_ = false;
};

class SilentDevice : public IAudioDevice {
public:
    std::unique_ptr<IAudioVoice> OpenVoice(AudioChannel) override { return std::make_unique<SilentVoice>(); }
};

std::shared_ptr<IAudioDevice>& Installed()
{
    static std::shared_ptr<IAudioDevice> device;
    return device;
}

} // namespace

void Audio::Install(std::shared_ptr<IAudioDevice> device) { Installed() = std::move(device); }

IAudioDevice& Audio::Device() { return Installed() ? *Installed() : Silent(); }

IAudioDevice& Audio::Silent()
{
    static SilentDevice silent;
    return silent;
}

std::optional<double> Audio::ClipLength(std::string_view clip)
{
    const auto bytes = Resources::LoadText(std::string(clip) + ".ogg");
    if (!bytes) return std::nullopt;
    return OggVorbisLength(*bytes);
}

IAudioVoice& AudioSource::Voice()
{
    // The volume is passed on at opening because a value bound through Declare reaches the field
    // without going through SetVolume.
    if (!voice_) {
        voice_ = Audio::Device().OpenVoice(channel);
        voice_->SetVolume(volume);
    }
    return *voice_;
}

void AudioSource::Play()
{
    // No clip set is a quiet no-op, unlike a named clip that fails, which is logged.
    if (clip.empty()) return;
    if (!Voice().Play(clip, loop)) Log(LogLevel::Warn, "audio clip '" + clip + "' cannot be played");
}

void AudioSource::PlayClip(std::string name)
{
    clip = std::move(name);
    Play();
}

void AudioSource::Stop()
{
    // Uses voice_ directly, so that stopping a source that never played does not open a voice.
    if (voice_) voice_->Stop();
}

bool AudioSource::isPlaying() const { return voice_ && voice_->IsPlaying(); }

void AudioSource::SetVolume(float v)
{
    volume = std::clamp(v, 0.0f, 1.0f);
    Voice().SetVolume(volume);
}

void AudioSource::Declare(FieldList& f)
{
    f.Add("channel", &AudioSource::channel);
    f.Add("clip", &AudioSource::clip);
    f.Add("volume", &AudioSource::volume);
    f.Add("loop", &AudioSource::loop);
}

} // namespace Engine
