#include "Engine/Sdl/VideoDecoder.h"

#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "Engine/Log.h"

namespace Engine::Sdl {
namespace {

std::string AvError(int code)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

class LibavDecoder : public IVideoDecoder {
public:
    ~LibavDecoder() override
    {
        sws_freeContext(sws_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&codec_);
        avformat_close_input(&format_);
    }

    bool Open(const std::string& path)
    {
        int rc = avformat_open_input(&format_, path.c_str(), nullptr, nullptr);
        if (rc < 0) return Fail(path, "cannot open: " + AvError(rc));
        if ((rc = avformat_find_stream_info(format_, nullptr)) < 0) return Fail(path, "no stream info: " + AvError(rc));
        const AVCodec* decoder = nullptr;
        stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream_ < 0 || !decoder) return Fail(path, "no video stream");
        codec_ = avcodec_alloc_context3(decoder);
        if (!codec_) return Fail(path, "out of memory");
        avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar);
        if ((rc = avcodec_open2(codec_, decoder, nullptr)) < 0) return Fail(path, "cannot decode: " + AvError(rc));
        if (codec_->width <= 0 || codec_->height <= 0) return Fail(path, "no picture size");
        packet_ = av_packet_alloc();
        frame_ = av_frame_alloc();
        timeBase_ = av_q2d(format_->streams[stream_]->time_base);
        path_ = path;
        return packet_ && frame_;
    }

    std::optional<Frame> NextFrame() override
    {
        while (true) {
            const int rc = avcodec_receive_frame(codec_, frame_);
            if (rc == 0) return Convert();
            if (rc == AVERROR_EOF) return std::nullopt;
            if (rc != AVERROR(EAGAIN)) return Broken("decoding: " + AvError(rc));
            if (!Feed()) return std::nullopt;
        }
    }

private:
    bool Fail(const std::string& path, const std::string& why)
    {
        Log(LogLevel::Warn, "video '" + path + "': " + why + "; skipped");
        return false;
    }

    std::optional<Frame> Broken(const std::string& why)
    {
        Log(LogLevel::Warn, "video '" + path_ + "': " + why + "; stopped");
        return std::nullopt;
    }

    // Sends the next packet of the video stream (or the end of stream); false when done.
    bool Feed()
    {
        if (drained_) return false;
        while (true) {
            const int rc = av_read_frame(format_, packet_);
            if (rc < 0) {
                drained_ = true;
                return avcodec_send_packet(codec_, nullptr) == 0;
            }
            const bool ours = packet_->stream_index == stream_;
            const int sent = ours ? avcodec_send_packet(codec_, packet_) : 0;
            av_packet_unref(packet_);
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                Broken("bad packet: " + AvError(sent));
                return false;
            }
            if (ours) return true;
        }
    }

    std::optional<Frame> Convert()
    {
        const int w = frame_->width, h = frame_->height;
        sws_ = sws_getCachedContext(sws_, w, h, static_cast<AVPixelFormat>(frame_->format), w, h, AV_PIX_FMT_RGBA,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws_) return Broken("no colour conversion");
        // swscale's vector code may write past the last row, so it writes into an aligned,
        // padded buffer and the rows are copied out.
        const int pitch = (w * 4 + 63) / 64 * 64;
        scratch_.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h) + 256);
        std::uint8_t* dst[4] = {scratch_.data(), nullptr, nullptr, nullptr};
        const int pitches[4] = {pitch, 0, 0, 0};
        sws_scale(sws_, frame_->data, frame_->linesize, 0, h, dst, pitches);
        Frame out{Texture2D(w, h, TextureFormat::RGBA32), 0.0};
        const auto row = static_cast<std::size_t>(w) * 4;
        for (int y = 0; y < h; ++y)
            std::memcpy(out.image.data().data() + row * static_cast<std::size_t>(y), scratch_.data() + static_cast<std::size_t>(pitch) * static_cast<std::size_t>(y), row);
        const std::int64_t pts = frame_->best_effort_timestamp;
        out.time = pts == AV_NOPTS_VALUE ? lastTime_ : static_cast<double>(pts) * timeBase_;
        lastTime_ = out.time;
        av_frame_unref(frame_);
        return out;
    }

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwsContext* sws_ = nullptr;
    int stream_ = -1;
    double timeBase_ = 0.0;
    double lastTime_ = 0.0;
    bool drained_ = false;
    std::string path_;
    std::vector<std::uint8_t> scratch_;
};

} // namespace

std::unique_ptr<IVideoDecoder> OpenVideo(const std::string& path)
{
    // Failures are logged through the engine's log; libav's own chatter stays quiet.
    av_log_set_level(AV_LOG_ERROR);
    auto decoder = std::make_unique<LibavDecoder>();
    if (!decoder->Open(path)) return nullptr;
    return decoder;
}

} // namespace Engine::Sdl
