/*
 * Covers pictures, the theme, video, sound and tweens, mostly against the real codecs and asset
 * files. Time moves in chosen steps through Application::Step, so a clip of several seconds ends
 * without real waiting. The mixer tests are the exception: they open an actual device, skip
 * themselves where there is none, and once wait for a worker thread. Messages gathered in logged
 * show that a missing clip or device was reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include <SDL.h>

#include "Engine/Application.h"
#include "Engine/Audio.h"
#include "Engine/GameObject.h"
#include "Engine/ImageEncoder.h"
#include "Engine/MemorySprite.h"
#include "Engine/Sdl/ImageCodec.h"
#include "Engine/Sdl/ImageLibrary.h"
#include "Engine/Sdl/MixerAudio.h"
#include "Engine/Sdl/Theme.h"
#include "Engine/Tween.h"
#include "Engine/VideoPlayer.h"
#include "SdlTestSupport.h"

namespace {

class MediaTest : public SdlTest::World {};

// Reads an encoded picture back through SDL's image library. The null type lets it tell the format
// from the content, and the 1 makes it close the stream. The stream only points at the bytes,
// which must stay alive until the load returns.
Engine::Texture2D Decode(const std::vector<std::uint8_t>& bytes)
{
    SDL_Surface* s = Engine::Sdl::ImageLibrary()->LoadTyped_RW(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, nullptr);
    Engine::Texture2D out = Engine::Sdl::FromSurface(s);
    SDL_FreeSurface(s);
    return out;
}

TEST_F(MediaTest, PngAndJpegEncodeWhatTheyAreGiven)
{
    // Two opposite corners in different colours would show swapped rows, columns or channels.
    Engine::Texture2D img(3, 2, Engine::TextureFormat::RGBA32);
    img.SetPixel(0, 0, {255, 0, 0, 255});
    img.SetPixel(2, 1, {0, 0, 255, 128});
    const auto png = Engine::ImageEncoder::EncodePng(img);
    ASSERT_GT(png.size(), 8u);
    const auto back = Decode(png);
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.GetPixel(0, 0), (Engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(back.GetPixel(2, 1), (Engine::Color32{0, 0, 255, 128})) << "alpha is kept";

    Engine::Texture2D rgb(16, 16, Engine::TextureFormat::RGB24);
    // JPEG loses detail, so only its marker and size are checked and no pixel values.
    const auto jpg = Engine::ImageEncoder::EncodeJpg(rgb, 75);
    ASSERT_GT(jpg.size(), 2u);
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8) << "a JPEG start marker";
    EXPECT_EQ(Decode(jpg).height(), 16);
    EXPECT_TRUE(Engine::ImageEncoder::EncodePng(Engine::Texture2D(0, 0)).empty()) << "nothing to encode";
}

TEST_F(MediaTest, ThemeFileOverridesTheBuiltInLookAndSkipsBadEntries)
{
    const auto t = Engine::Sdl::Theme::Parse(
        R"({"colors":{"background":"#000000","text":7},"styles":{"panel":{"fill":"#FF0000","borderWidth":5}},"fontSizes":{"normal":50}})");
    // A single wrong entry is passed over while its neighbours still apply; only text that is not
    // JSON at all throws, as checked below.
    EXPECT_EQ(t.background, Engine::Color::Black());
    EXPECT_EQ(t.text, Engine::Sdl::Theme{}.text) << "a colour that is not one keeps the built-in value";
    ASSERT_NE(t.StyleOf("Theme/panel"), nullptr);
    // Six hex digits carry no alpha, and the colour comes out opaque.
    EXPECT_EQ(t.StyleOf("Theme/panel")->fill, (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(t.StyleOf("Image/panel"), nullptr) << "other sprites are pictures";
    EXPECT_EQ(t.fontNormal, 50);
    EXPECT_THROW(Engine::Sdl::Theme::Parse("{"), std::exception);
    const auto shipped = Engine::Sdl::Theme::Load();
    // Each of these names must exist in the theme that is loaded by default, or its controls would
    // have no style.
    for (const char* style : {"panel", "button", "input", "row", "dropdownList", "dropdownSelected"})
        EXPECT_NE(shipped.StyleOf(std::string("Theme/") + style), nullptr) << style;
}

TEST_F(MediaTest, IntroVideoPlaysToItsEndAndBrokenOnesAreSkipped)
{
    auto* player = Engine::GameObject::Create("Intro")->AddComponent<Engine::VideoPlayer>();
    player->clip = "Video/intro";
    int ended = 0;
    player->loopPointReached.AddListener([&] { ++ended; });
    player->Play();
    ASSERT_TRUE(player->isPlaying());
    Engine::Application::Step(0.1f);
    ASSERT_NE(player->frame(), nullptr);
    EXPECT_EQ(player->frame()->width(), 540);
    // The serial grows with new frames, so a caller can tell whether the picture changed without
    // comparing pixels.
    const auto first = player->frameSerial();
    Engine::Application::Step(0.5f);
    EXPECT_GT(player->frameSerial(), first);
    // Up to 4 s more on top of the 0.6 s already played. The limit keeps a video that never ends
    // from hanging the test.
    for (int i = 0; i < 40 && !ended; ++i) Engine::Application::Step(0.1f);
    EXPECT_EQ(ended, 1) << "a three-second intro ends";
    EXPECT_FALSE(player->isPlaying());

    // The first clip does not exist, and the second names an asset that is no video. Each adds one
    // end report to the one from the intro.
    for (const char* clip : {"Video/none", "Config/school_param"}) {
        player->clip = clip;
        player->Play();
        Engine::Application::Step(0.1f);
        Engine::Application::Step(0.1f);
        EXPECT_FALSE(player->isPlaying()) << clip;
    }
    EXPECT_EQ(ended, 3) << "a missing or undecodable video still reports its end";

    Engine::GameObject* scene = Engine::GameObject::Create("Load");
    // Inactive while the component is added, so that the clip is set before the player wakes and
    // starts by itself.
    scene->SetActive(false);
    auto* intro = scene->AddComponent<Engine::VideoPlayer>();
    intro->clip = "Video/intro";
    scene->SetActive(true);
    EXPECT_FALSE(intro->isPlaying());
    Engine::Application::Step(0.1f);
    EXPECT_TRUE(intro->isPlaying()) << "plays on awake from the first frame";
}

// The decoder's libraries are mapped only while a video plays.
bool DecoderMapped()
{
    // Linux lists each mapped file on a line here. Where this list cannot be opened the loop does
    // not run and the answer is false.
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("libavformat") != std::string::npos) return true;
    return false;
}

TEST_F(MediaTest, TheDecoderLibrariesAreClosedOnceNoVideoPlays)
{
    auto* player = Engine::GameObject::Create("Intro")->AddComponent<Engine::VideoPlayer>();
    player->clip = "Video/intro";
    // The second round shows that the libraries can be opened again after they were closed.
    for (int round = 0; round < 2; ++round) {
        player->Play();
        ASSERT_TRUE(player->isPlaying()) << "round " << round;
        EXPECT_TRUE(DecoderMapped());
        Engine::Application::Step(0.1f);
        ASSERT_NE(player->frame(), nullptr) << "round " << round << ": plays again after the libraries were closed";
        for (int i = 0; i < 40 && player->isPlaying(); ++i) Engine::Application::Step(0.1f);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_FALSE(DecoderMapped()) << "round " << round << ": the libraries are let go when the video ends";
    }
}

TEST_F(MediaTest, SilentAudioLastsAsLongAsTheClip)
{
    // This program starts the backend without a sound device: sources play silently.
    EXPECT_NEAR(Engine::Audio::ClipLength("Sound/music1").value_or(0.0), 16.0, 0.01);
    // A clip without a length turns into zero and fails the check instead of throwing.
    EXPECT_NEAR(Engine::Audio::ClipLength("Sound/click").value_or(0.0), 0.06, 0.01);
    EXPECT_FALSE(Engine::Audio::ClipLength("Sound/none").has_value());
    auto* source = Engine::GameObject::Create("Sound")->AddComponent<Engine::AudioSource>();
    source->PlayClip("Sound/click");
    EXPECT_TRUE(source->isPlaying());
    const double length = *Engine::Audio::ClipLength("Sound/click");
    // For a clip of about 0.06 s this makes four steps, 0.2 s in all, well past its end.
    for (double t = 0; t <= length + 0.1; t += 0.05) Engine::Application::Step(0.05f);
    EXPECT_FALSE(source->isPlaying());
    source->PlayClip("Sound/none");
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(logged.empty()) << "a missing clip is logged";
}

TEST_F(MediaTest, MixerPlaysMusicAndEffectsOnTheirOwnChannels)
{
    auto device = Engine::Sdl::MixerDevice::Open();
    if (!device) GTEST_SKIP() << "no sound device here";
    // An existing clip that decodes nothing: the mixer could not open a device (no sound card).
    if (!device->Chunk("Sound/music1")) GTEST_SKIP() << "no sound card here";
    auto music = device->OpenVoice(Engine::AudioChannel::Music);
    auto effect = device->OpenVoice(Engine::AudioChannel::Effect);
    ASSERT_TRUE(music->Play("Sound/music1", false));
    ASSERT_TRUE(effect->Play("Sound/bell", false));
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(effect->IsPlaying());
    effect->Stop();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(music->IsPlaying()) << "stopping an effect leaves the music";
    std::vector<std::unique_ptr<Engine::IAudioVoice>> crowd;
    // The voices are held in the list, so all twenty exist at the same time.
    for (int i = 0; i < 20; ++i) {
        crowd.push_back(device->OpenVoice(Engine::AudioChannel::Effect));
        crowd.back()->Play("Sound/click", true);
    }
    EXPECT_TRUE(music->IsPlaying()) << "a crowd of effects never takes the music's channel";
    // Destroys the effect voices and leaves the music's own voice in place.
    crowd.clear();
    music->SetVolume(0.2f);
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(effect->Play("Sound/none", false));

    // A clip played for the first time decodes on a worker, which starts it.
    ASSERT_TRUE(music->Play("Sound/music3", true));
    EXPECT_TRUE(music->IsPlaying()) << "a clip still decoding counts as playing";
    device->Chunk("Sound/music3")->wait();
    // The wait above covers decoding only. The worker still has to start the voice, and this pause
    // gives it time.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(music->IsPlaying()) << "started once decoded";
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
}

// An environment variable set for a scope, restored after it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // Copied into a string, because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* was = std::getenv(name)) was_ = was;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        // A variable that did not exist is removed again, not left empty; the optional keeps these
        // two cases apart.
        if (was_) ::setenv(name_, was_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char* name_;
    std::optional<std::string> was_;
};

// SDL's disk driver told to write where it cannot: SDL's audio starts, the mixer's device does
// not, as on a machine without a sound card. The device answers silently and decodes nothing.
TEST_F(MediaTest, MixerThatCannotOpenItsDeviceAnswersSilently)
{
    // SDL picks its driver when audio starts, so the variables set below would come too late.
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "SDL's audio is open already; its driver is chosen";
    // Both guards need names: an unnamed one would restore the variable at the end of its own
    // line, before the device opens.
    const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    const ScopedEnv file("SDL_DISKAUDIOFILE", "/nonexistent/velmora-sound.raw");
    auto device = Engine::Sdl::MixerDevice::Open();
    if (!device) GTEST_SKIP() << "SDL has no disk audio driver";
    // Asked before any voice exists, so finding out that the device is missing cannot depend on
    // opening a voice first.
    EXPECT_FALSE(device->Chunk("Sound/music3")) << "a clip asked for before any voice";
    auto music = device->OpenVoice(Engine::AudioChannel::Music);
    ASSERT_TRUE(music->Play("Sound/music1", true));
    EXPECT_TRUE(music->IsPlaying()) << "silently, as long as the clip lasts";
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(device->Chunk("Sound/bell"));
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const std::string& l) {
        return l.find("no sound") != std::string::npos;
    })) << "the missing sound is logged";
}

// Building from the range keeps zero bytes, which encoded pictures contain.
std::string Bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

TEST_F(MediaTest, PicturesFromMemoryDecodeWithinTheirBound)
{
    Engine::Texture2D img(4, 3, Engine::TextureFormat::RGBA32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) img.SetPixel(x, y, {0, 200, 0, 255});
    const std::string png = Bytes(Engine::ImageEncoder::EncodePng(img));
    const std::string jpg = Bytes(Engine::ImageEncoder::EncodeJpg(img, 90));
    std::string name;
    {
        auto sprite = Engine::MemorySprite::FromBytes(png);
        ASSERT_TRUE(sprite);
        // Copied out, so that the picture can still be looked up by name after its handle is gone.
        name = sprite->name();
        EXPECT_TRUE(Engine::MemorySprite::IsMemoryName(name));
        // A plain pointer that keeps nothing alive; it is good only while the handle above exists.
        const Engine::Texture2D* back = Engine::MemorySprite::Find(name);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width(), 4);
        EXPECT_EQ(back->GetPixel(3, 2), (Engine::Color32{0, 200, 0, 255}));
        auto photo = Engine::MemorySprite::FromBytes(jpg);
        ASSERT_TRUE(photo);
        EXPECT_EQ(photo->height(), 3);
        EXPECT_NE(photo->name(), name);
    }
    EXPECT_FALSE(Engine::MemorySprite::Find(name)) << "the picture goes with its last handle";

    // One pixel over the limit is refused, and the next picture, exactly at the limit, is
    // accepted.
    const std::string wide =
        Bytes(Engine::ImageEncoder::EncodePng(Engine::Texture2D(Engine::MemorySprite::MaxSide + 1, 1)));
    const std::string edge =
        Bytes(Engine::ImageEncoder::EncodePng(Engine::Texture2D(Engine::MemorySprite::MaxSide, 2)));
    EXPECT_TRUE(Engine::MemorySprite::FromBytes(edge));
    // A JPEG whose frame header claims 60000x60000 is refused before any decoding.
    std::string huge = jpg;
    // Starts behind the two-byte start marker and hops from segment to segment. A segment has a
    // two-byte marker and a big-endian length that counts itself but not the marker: a length of
    // 16 at offset 2 leads to offset 20. The casts stop bytes above 127 from turning negative.
    for (std::size_t at = 2; at + 9 < huge.size();
         at += 2 + ((static_cast<unsigned char>(huge[at + 2]) << 8) | static_cast<unsigned char>(huge[at + 3])))
        if (static_cast<unsigned char>(huge[at + 1]) == 0xC0) {
            // Marker, length and a precision byte take five bytes; height and width follow with
            // two each. 0xEA60 is 60000, and the loop's limit ensures that these four bytes exist.
            huge.replace(at + 5, 4, "\xEA\x60\xEA\x60");
            break;
        }
    // Without this, a header that was not found would leave the good JPEG in the list of bad ones.
    ASSERT_NE(huge, jpg);
    // A proper picture in a third format: it is refused although nothing in it is broken, since
    // only some formats are taken from memory.
    SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_SaveBMP(bmp, (std::filesystem::temp_directory_path() / "velmora-memory.bmp").c_str());
    SDL_FreeSurface(bmp);
    std::ifstream bmpFile(std::filesystem::temp_directory_path() / "velmora-memory.bmp", std::ios::binary);
    const std::string bmpBytes((std::istreambuf_iterator<char>(bmpFile)), std::istreambuf_iterator<char>());
    for (const std::string& bad : {std::string(), std::string("\x89PNG fake"), png.substr(0, png.size() / 2),
                                   jpg.substr(0, 40), wide, huge, bmpBytes, std::string(5000, '\xFF')}) {
        // The size tells which of the inputs failed, as most of them are not readable text.
        SCOPED_TRACE(bad.size());
        EXPECT_FALSE(Engine::MemorySprite::FromBytes(bad));
    }
}

TEST_F(MediaTest, TweenMovesOverItsTimeAndCompletesOnce)
{
    Engine::GameObject* item = Engine::GameObject::Create("Toast");
    item->SetLocalPosition({0, 0, 0});
    int done = 0;
    Engine::Tween::LocalMove(
        *item, {100, 50, 0}, 1.0f, [&] { ++done; }, "Toast");
    Engine::Application::Step(0.5f);
    const float half = item->localPosition().x;
    // An even movement would be at exactly 50 here.
    EXPECT_GT(half, 50.0f) << "eases out: more than half way at half time";
    EXPECT_LT(half, 100.0f);
    // Brings the time to 1.1 s. The overshoot must not carry the node past its target.
    Engine::Application::Step(0.6f);
    EXPECT_EQ(item->localPosition(), (Engine::Vector3{100, 50, 0}));
    EXPECT_EQ(done, 1);
    Engine::Application::Step(0.5f);
    EXPECT_EQ(done, 1);

    Engine::Tween::LocalMove(
        *item, {0, 0, 0}, 1.0f, [&] { ++done; }, "Toast");
    // Starts before any frame has run, so the first tween is still waiting under the same id.
    Engine::Tween::LocalMove(
        *item, {-100, 0, 0}, 1.0f, [&] { ++done; }, "Toast");
    EXPECT_EQ(item->GetComponent<Engine::Tweener>()->count(), 1) << "the same id replaces the running tween";
    // Returns how many tweens it ended, just the one left after the replacement.
    EXPECT_EQ(Engine::Tween::Kill(*item, "Toast"), 1);
    EXPECT_FLOAT_EQ(Engine::Tween::Evaluate(Engine::Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Engine::Tween::Evaluate(Engine::Ease::QuadOut, 1.0f), 1.0f);
}

} // namespace
