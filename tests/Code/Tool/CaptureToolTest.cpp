/*
 * Checks image writing and screen capture with a fake encoder and a fake screen in place of the
 * engine's own. The encoder turns a picture into a short text and the screen numbers its reads in
 * a pixel, so the file's content tells which picture was written and in what form. Captures come
 * in two kinds: one finishes inside the call, the other runs over several frames as a routine of
 * an owner component and reports to a handler. The fixture installs the fakes and a log sink, and
 * removes them again after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "Code/Tool/CaptureTool.h"
#include "Code/Tool/ImageTool.h"
#include "Code/Tool/StorageTool.h"
#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/ImageEncoder.h"
#include "Engine/Log.h"
#include "Engine/ScreenCapture.h"

namespace fs = std::filesystem;

namespace {

// Encodes a picture as a readable line: kind, size, channels and the first pixel.
class FakeEncoder : public Engine::IImageEncoder {
public:
    std::vector<std::uint8_t> EncodePng(const Engine::Texture2D& t) override { return Describe("PNG", t); }
    std::vector<std::uint8_t> EncodeJpg(const Engine::Texture2D& t, int quality) override
    {
        return Describe("JPG" + std::to_string(quality), t);
    }
    // Makes both encoders return no bytes, which stands for a failed encoding.
    bool refuse = false;

private:
    std::vector<std::uint8_t> Describe(const std::string& kind, const Engine::Texture2D& t) const
    {
        if (refuse) return {};
        // One pixel is enough to tell the formats apart: a three-channel picture reads back with
        // alpha 255, while the four-channel one keeps its own alpha of 100.
        const auto p = t.GetPixel(0, 0);
        const std::string s = kind + " " + std::to_string(t.width()) + "x" + std::to_string(t.height()) + " c" +
                              std::to_string(t.channels()) + " " + std::to_string(p.r) + "," + std::to_string(p.a);
        return {s.begin(), s.end()};
    }
};

// A screen whose first pixel's red channel counts the reads.
class FakeScreen : public Engine::IScreenReader {
public:
    std::optional<Engine::Texture2D> ReadPixels() override
    {
        Engine::Texture2D t(4, 3, Engine::TextureFormat::RGB24);
        // The count goes up before it is stored, so the first read has red 1 and the second red 2.
        t.SetPixel(0, 0, {static_cast<std::uint8_t>(++reads), 0, 0, 255});
        return t;
    }
    int reads = 0;
};

class CaptureToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("VELMORA_DATA");
        keep_ = old ? std::optional<std::string>(old) : std::nullopt;
        dir = fs::path(::testing::TempDir()) / ("velmora-capture-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        ::setenv("VELMORA_DATA", dir.c_str(), 1);
        // Clears engine objects and running routines left from elsewhere before the fakes go in.
        Engine::Application::Reset();
        Engine::ImageEncoder::Install(encoder);
        Engine::ScreenCapture::Install(screen);
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        Engine::SetLogSink([this](Engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override
    {
        Engine::Application::Reset();
        Engine::ImageEncoder::Install(nullptr);
        Engine::ScreenCapture::Install(nullptr);
        Engine::SetLogSink({});
        if (keep_) ::setenv("VELMORA_DATA", keep_->c_str(), 1);
        else ::unsetenv("VELMORA_DATA");
        fs::remove_all(dir);
    }
    static std::string Read(const fs::path& p)
    {
        // A file that cannot be opened gives an empty string, not an error, so a failed write
        // shows up as a mismatch in content.
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string Shot() const { return (dir / "screenshot.png").string(); }

    fs::path dir;
    std::shared_ptr<FakeEncoder> encoder = std::make_shared<FakeEncoder>();
    std::shared_ptr<FakeScreen> screen = std::make_shared<FakeScreen>();
    std::vector<std::string> logged;

private:
    std::optional<std::string> keep_;
};

TEST_F(CaptureToolTest, WritersEncodeTheImageOrAnRgbCopy)
{
    Engine::Texture2D rgba(2, 2, Engine::TextureFormat::RGBA32);
    rgba.SetPixel(0, 0, {200, 0, 0, 100});
    // The writers do not create missing directories, as the next test shows, so the target has to
    // exist first.
    fs::create_directories(dir);
    const std::string path = (dir / "out.img").string();
    struct Case {
        bool (*write)(const std::string&, const Engine::Texture2D*);
        const char* content;
    };
    // The first form of each pair hands the image to the encoder as it is, with four channels and
    // alpha 100. The copy form encodes a three-channel version, so alpha reads 255. The JPG forms
    // both ask for quality 75.
    for (const Case& c :
         {Case{ImageTool::SavePngDirt, "PNG 2x2 c4 200,100"}, Case{ImageTool::SavePngCopy, "PNG 2x2 c3 200,255"},
          Case{ImageTool::SaveJpgDirt, "JPG75 2x2 c4 200,100"}, Case{ImageTool::SaveJpgCopy, "JPG75 2x2 c3 200,255"}}) {
        ASSERT_TRUE(c.write(path, &rgba)) << c.content;
        EXPECT_EQ(Read(path), c.content) << "the file is replaced each time";
        EXPECT_FALSE(c.write((dir / "absent.img").string(), nullptr));
        EXPECT_FALSE(fs::exists(dir / "absent.img")) << "no image, nothing written";
    }
}

TEST_F(CaptureToolTest, WriterFailuresAnswerFalseAndLog)
{
    Engine::Texture2D img(1, 1);
    // The parent directories do not exist. The picture and the encoder are fine at this point, so
    // the false answer comes from the path alone.
    EXPECT_FALSE(ImageTool::SavePngDirt((dir / "no/such/dir/x.png").string(), &img));
    ASSERT_FALSE(logged.empty()) << "an unwritable path is logged";
    encoder->refuse = true;
    fs::create_directories(dir);
    EXPECT_FALSE(ImageTool::SaveJpgCopy((dir / "x.jpg").string(), &img)) << "no bytes from the encoder";
    // The empty result is noticed before the file is created, so no zero-length picture is left
    // behind.
    EXPECT_FALSE(fs::exists(dir / "x.jpg"));
    Engine::ImageEncoder::Install(nullptr);
    EXPECT_FALSE(ImageTool::SavePngDirt((dir / "x.png").string(), &img)) << "no encoder at all";
}

TEST_F(CaptureToolTest, ImmediateCaptureWritesTheScreenAndReplacesThePreviousOne)
{
    EXPECT_EQ(CaptureTool::FullScreen(), Shot());
    EXPECT_EQ(CaptureTool::FullScreen(), Shot());
    // Red 2 proves that the second call read the screen anew and replaced the earlier file.
    EXPECT_EQ(Read(Shot()), "PNG 4x3 c3 2,255") << "the second capture";
    EXPECT_EQ(fs::directory_iterator(dir)->path().filename(), "screenshot.png");

    Engine::ScreenCapture::Install(nullptr);
    // Here failure is shown by an empty path, while the routine form reports a flag and always
    // passes the path.
    EXPECT_EQ(CaptureTool::FullScreen(), "");
    EXPECT_FALSE(logged.empty()) << "an unreadable screen is logged";
}

TEST_F(CaptureToolTest, RoutineCaptureReadsAtAFrameEndAndReportsAfterTheNext)
{
    // The routine is tied to a component, which must sit on a live object for the frames to drive
    // it.
    auto* owner = Engine::GameObject::Create("Owner")->AddComponent<Engine::Image>();
    std::vector<std::pair<bool, std::string>> reports;
    CaptureTool::FullScreen(*owner, [&](bool ok, std::string path) { reports.emplace_back(ok, path); });
    EXPECT_EQ(screen->reads, 0) << "nothing inside the call";
    // The first frame only reads the pixels. The file and the report both come with the second
    // frame, and the third adds nothing, so the handler is called once per capture.
    Engine::Application::Step(0.1f);
    EXPECT_EQ(screen->reads, 1) << "read at the end of the first frame";
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(fs::exists(Shot()));
    Engine::Application::Step(0.1f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::make_pair(true, Shot()));
    Engine::Application::Step(0.1f);
    EXPECT_EQ(reports.size(), 1u);

    CaptureTool::FullScreen(*owner, {});
    // Three frames are more than the two a capture needs. This is the second read of the screen in
    // this test, hence red 2 in the file.
    Engine::Application::Run(3, 0.1f);
    EXPECT_EQ(Read(Shot()), "PNG 4x3 c3 2,255") << "an absent handler still writes";

    // The screen is still readable, so the failure comes at the encoding step, after the pixels
    // have been taken.
    encoder->refuse = true;
    CaptureTool::FullScreen(*owner, [&](bool ok, std::string path) { reports.emplace_back(ok, path); });
    Engine::Application::Run(3, 0.1f);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], std::make_pair(false, Shot())) << "the path comes with a failure too";
}

TEST_F(CaptureToolTest, RoutineCaptureStopsWithItsOwner)
{
    auto* owner = Engine::GameObject::Create("Owner")->AddComponent<Engine::Image>();
    int reports = 0;
    CaptureTool::FullScreen(*owner, [&](bool, std::string) { ++reports; });
    // One frame takes the capture past the screen read but not yet to the write, so the owner is
    // switched off in the middle of it.
    Engine::Application::Step(0.1f);
    // Deactivating the object ends the routine for good: no file is written and the handler is
    // never told, so a caller cannot count on a report once the owner is inactive.
    owner->gameObject()->SetActive(false);
    Engine::Application::Run(3, 0.1f);
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(fs::exists(Shot()));
}

} // namespace
