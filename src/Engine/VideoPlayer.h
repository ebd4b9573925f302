#pragma once
// Plays a video resource ("Video/intro" is res/Video/intro.webm) as the picture of its object.
// Frames advance with real (unscaled) time; when the last frame has shown, or when the video
// cannot be opened or decoded, the player stops and raises loopPointReached, so a missing or
// broken intro is skipped instead of holding up start-up. The presentation backend installs the
// decoder; without one every video counts as unplayable.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Component.h"
#include "Engine/Texture2D.h"
#include "Engine/UiEvent.h"

namespace Engine {

class FieldList;

class IVideoDecoder {
public:
    virtual ~IVideoDecoder() = default;
    // The next frame as RGBA and its presentation time in seconds; nothing at the end of the
    // stream or on a decoding error.
    struct Frame {
        Texture2D image;
        double time = 0.0;
    };
    virtual std::optional<Frame> NextFrame() = 0;
};

// Opens a file for decoding; nullptr (after logging why) when it cannot.
using VideoDecoderFactory = std::function<std::unique_ptr<IVideoDecoder>(const std::string& path)>;

class VideoPlayer : public Component {
public:
    std::string clip;
    bool playOnAwake = true;
    bool isLooping = false;
    UiEvent<> loopPointReached;

    void Play();
    void Stop();
    bool isPlaying() const { return decoder_ != nullptr; }
    // The frame to show now, and a number that changes with every new frame.
    const Texture2D* frame() const { return frame_ ? &*frame_ : nullptr; }
    std::uint64_t frameSerial() const { return serial_; }

    static void InstallDecoder(VideoDecoderFactory factory);
    static void Declare(FieldList& fields);

protected:
    // Playing on awake starts at the first frame, so a decoder installed after the scene was
    // loaded (the window starts the backend after Application::Init) is in place.
    void Start() override;
    void Update() override;
    void OnDisable() override { decoder_.reset(); }

private:
    void Finish();

    std::unique_ptr<IVideoDecoder> decoder_;
    std::optional<Texture2D> frame_;
    std::optional<IVideoDecoder::Frame> pending_;
    std::uint64_t serial_ = 0;
    double clock_ = 0.0;
    bool failed_ = false;
};

} // namespace Engine
