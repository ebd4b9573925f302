/*
 * Pulls frames from a decoder and shows them against a clock of its own. Play opens the clip and
 * resets that clock, Update advances it and moves due frames from pending_ to frame_, and Finish
 * either restarts the clip or raises the event. The last picture stays in frame_ after the video
 * stops or ends.
 */
#include "Engine/VideoPlayer.h"

#include "Engine/ComponentType.h"
#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Engine/Time.h"

namespace Engine {
namespace {

VideoDecoderFactory& Factory()
{
    static VideoDecoderFactory factory;
    return factory;
}

std::optional<std::string> VideoPath(std::string_view clip)
{
    for (const char* ext : {".webm", ".mp4", ""})
        if (auto p = Resources::Resolve(std::string(clip) + ext)) return p->string();
    return std::nullopt;
}

} // namespace

void VideoPlayer::InstallDecoder(VideoDecoderFactory factory) { Factory() = std::move(factory); }

void VideoPlayer::Start()
{
    if (playOnAwake) Play();
}

void VideoPlayer::Play()
{
    decoder_.reset();
    pending_.reset();
    clock_ = 0.0;
    failed_ = false;
    const auto path = VideoPath(clip);
    if (!path) Log(LogLevel::Warn, "video '" + clip + "' not found; skipped");
    else if (!Factory()) Log(LogLevel::Warn, "no video decoder; '" + clip + "' skipped");
    else decoder_ = Factory()(*path);
    // An unplayable video ends at the next frame, so listeners added after Play still hear it.
    failed_ = decoder_ == nullptr;
}

void VideoPlayer::Stop()
{
    decoder_.reset();
    pending_.reset();
    failed_ = false;
}

void VideoPlayer::Update()
{
    if (failed_) {
        // Cleared before the event, so a listener that calls Play can set it again for its own
        // clip.
        failed_ = false;
        loopPointReached.Invoke();
        return;
    }
    if (!decoder_) return;
    clock_ += Time::unscaledDeltaTime();
    // Show the newest frame that is due; decoding stops at the first frame still ahead.
    while (true) {
        if (!pending_) pending_ = decoder_->NextFrame();
        if (!pending_) {
            Finish();
            return;
        }
        // A frame ahead of the clock waits in pending_ for a later Update, except that the very
        // first is shown early because there is no picture yet.
        if (pending_->time > clock_ && frame_) return;
        frame_ = std::move(pending_->image);
        pending_.reset();
        ++serial_;
    }
}

void VideoPlayer::Finish()
{
    if (isLooping) {
        Play();
        return;
    }
    // Released before the event, so a decoder that a listener opens through Play is kept.
    decoder_.reset();
    loopPointReached.Invoke();
}

void VideoPlayer::Declare(FieldList& f)
{
    f.Add("clip", &VideoPlayer::clip);
    f.Add("playOnAwake", &VideoPlayer::playOnAwake);
    f.Add("isLooping", &VideoPlayer::isLooping);
}

} // namespace Engine
