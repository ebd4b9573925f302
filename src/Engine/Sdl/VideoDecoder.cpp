#include "Engine/Sdl/VideoDecoder.h"

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "Engine/Log.h"
#include "Engine/SharedLibrary.h"

namespace Engine::Sdl {
namespace {

// The decoder's libraries bring about a hundred shared objects with them, and binding those took
// the largest share of the game's start; they are opened when the first video plays instead.
// clang-format off
#define VELMORA_LIBAV_FUNCTIONS(X)                                                                                     \
    X(avutil, av_frame_alloc) X(avutil, av_frame_free) X(avutil, av_frame_unref) X(avutil, av_log_set_level)          \
    X(avutil, av_strerror) X(avcodec, av_packet_alloc) X(avcodec, av_packet_free) X(avcodec, av_packet_unref)         \
    X(avcodec, avcodec_alloc_context3) X(avcodec, avcodec_free_context) X(avcodec, avcodec_open2)                    \
    X(avcodec, avcodec_parameters_to_context) X(avcodec, avcodec_receive_frame) X(avcodec, avcodec_send_packet)      \
    X(avformat, av_find_best_stream) X(avformat, av_read_frame) X(avformat, avformat_close_input)                    \
    X(avformat, avformat_find_stream_info) X(avformat, avformat_open_input) X(swscale, sws_freeContext)              \
    X(swscale, sws_getCachedContext) X(swscale, sws_scale)
// clang-format on

struct Libav {
#define VELMORA_LIBAV_MEMBER(lib, name) decltype(&::name) name = nullptr;
    VELMORA_LIBAV_FUNCTIONS(VELMORA_LIBAV_MEMBER)
#undef VELMORA_LIBAV_MEMBER
};

// The libraries of the versions the game was built against, bound, while a video plays. They and
// what they bring map some 20 MB that the rest of a run (the intro plays once) never uses, so
// they are closed when the last decoder ends.
struct LibavLibraries {
    static std::string Soname(const char* base, int major)
    {
        return std::string(base) + ".so." + std::to_string(major);
    }

    SharedLibrary avutil{Soname("libavutil", LIBAVUTIL_VERSION_MAJOR)};
    SharedLibrary swscale{Soname("libswscale", LIBSWSCALE_VERSION_MAJOR)};
    SharedLibrary avcodec{Soname("libavcodec", LIBAVCODEC_VERSION_MAJOR)};
    SharedLibrary avformat{Soname("libavformat", LIBAVFORMAT_VERSION_MAJOR)};
    Libav api;

    LibavLibraries()
    {
#define VELMORA_LIBAV_BIND(lib, name) lib.Bind(api.name, #name);
        VELMORA_LIBAV_FUNCTIONS(VELMORA_LIBAV_BIND)
#undef VELMORA_LIBAV_BIND
    }
    ~LibavLibraries()
    {
        for (SharedLibrary* lib : {&avformat, &avcodec, &swscale, &avutil}) lib->Close();
    }
    LibavLibraries(const LibavLibraries&) = delete;
    LibavLibraries& operator=(const LibavLibraries&) = delete;

    // The first library's error, or empty.
    std::string Error() const
    {
        for (const SharedLibrary* lib : {&avutil, &swscale, &avcodec, &avformat})
            if (!lib->Error().empty()) return lib->Error();
        return {};
    }
};

// The open libraries, shared by the decoders alive (videos are opened on the main thread);
// nullptr (logged once) when they are missing.
std::shared_ptr<const LibavLibraries> LoadLibav()
{
    static std::weak_ptr<const LibavLibraries> open;
    static bool missing = false;
    if (auto held = open.lock()) return held;
    if (missing) return nullptr;
    auto loaded = std::make_shared<LibavLibraries>();
    if (const std::string error = loaded->Error(); !error.empty()) {
        Log(LogLevel::Warn, "videos cannot play: " + error);
        missing = true;
        return nullptr;
    }
    // Failures are logged through the engine's log; libav's own chatter stays quiet.
    loaded->api.av_log_set_level(AV_LOG_ERROR);
    open = loaded;
    return loaded;
}

std::string AvError(const Libav& av, int code)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av.av_strerror(code, buf, sizeof buf);
    return buf;
}

class LibavDecoder : public IVideoDecoder {
public:
    explicit LibavDecoder(std::shared_ptr<const LibavLibraries> libraries)
        : libraries_(std::move(libraries)), av_(libraries_->api)
    {}
    ~LibavDecoder() override
    {
        av_.sws_freeContext(sws_);
        av_.av_frame_free(&frame_);
        av_.av_packet_free(&packet_);
        av_.avcodec_free_context(&codec_);
        av_.avformat_close_input(&format_);
    }

    bool Open(const std::string& path)
    {
        int rc = av_.avformat_open_input(&format_, path.c_str(), nullptr, nullptr);
        if (rc < 0) return Fail(path, "cannot open: " + AvError(av_, rc));
        if ((rc = av_.avformat_find_stream_info(format_, nullptr)) < 0)
            return Fail(path, "no stream info: " + AvError(av_, rc));
        const AVCodec* decoder = nullptr;
        stream_ = av_.av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream_ < 0 || !decoder) return Fail(path, "no video stream");
        codec_ = av_.avcodec_alloc_context3(decoder);
        if (!codec_) return Fail(path, "out of memory");
        av_.avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar);
        if ((rc = av_.avcodec_open2(codec_, decoder, nullptr)) < 0)
            return Fail(path, "cannot decode: " + AvError(av_, rc));
        if (codec_->width <= 0 || codec_->height <= 0) return Fail(path, "no picture size");
        packet_ = av_.av_packet_alloc();
        frame_ = av_.av_frame_alloc();
        timeBase_ = av_q2d(format_->streams[stream_]->time_base);
        path_ = path;
        return packet_ && frame_;
    }

    std::optional<Frame> NextFrame() override
    {
        while (true) {
            const int rc = av_.avcodec_receive_frame(codec_, frame_);
            if (rc == 0) return Convert();
            if (rc == AVERROR_EOF) return std::nullopt;
            if (rc != AVERROR(EAGAIN)) return Broken("decoding: " + AvError(av_, rc));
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
            const int rc = av_.av_read_frame(format_, packet_);
            if (rc < 0) {
                drained_ = true;
                return av_.avcodec_send_packet(codec_, nullptr) == 0;
            }
            const bool ours = packet_->stream_index == stream_;
            const int sent = ours ? av_.avcodec_send_packet(codec_, packet_) : 0;
            av_.av_packet_unref(packet_);
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                Broken("bad packet: " + AvError(av_, sent));
                return false;
            }
            if (ours) return true;
        }
    }

    std::optional<Frame> Convert()
    {
        const int w = frame_->width, h = frame_->height;
        sws_ = av_.sws_getCachedContext(sws_, w, h, static_cast<AVPixelFormat>(frame_->format), w, h, AV_PIX_FMT_RGBA,
                                        SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws_) return Broken("no colour conversion");
        // swscale's vector code may write past the last row, so it writes into an aligned,
        // padded buffer and the rows are copied out.
        const int pitch = (w * 4 + 63) / 64 * 64;
        scratch_.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h) + 256);
        std::uint8_t* dst[4] = {scratch_.data(), nullptr, nullptr, nullptr};
        const int pitches[4] = {pitch, 0, 0, 0};
        av_.sws_scale(sws_, frame_->data, frame_->linesize, 0, h, dst, pitches);
        Frame out{Texture2D(w, h, TextureFormat::RGBA32), 0.0};
        const auto row = static_cast<std::size_t>(w) * 4;
        for (int y = 0; y < h; ++y)
            std::memcpy(out.image.data().data() + row * static_cast<std::size_t>(y),
                        scratch_.data() + static_cast<std::size_t>(pitch) * static_cast<std::size_t>(y), row);
        const std::int64_t pts = frame_->best_effort_timestamp;
        out.time = pts == AV_NOPTS_VALUE ? lastTime_ : static_cast<double>(pts) * timeBase_;
        lastTime_ = out.time;
        av_.av_frame_unref(frame_);
        return out;
    }

    // Declared first, so that the libraries close only after everything below is freed.
    std::shared_ptr<const LibavLibraries> libraries_;
    const Libav& av_;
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
    auto libraries = LoadLibav();
    if (!libraries) return nullptr;
    auto decoder = std::make_unique<LibavDecoder>(std::move(libraries));
    if (!decoder->Open(path)) return nullptr;
    return decoder;
}

} // namespace Engine::Sdl
