/*
 * Tests the sound component against a fake audio device whose clips end only when a test says so,
 * which makes every playlist step predictable. Make() builds a component with its clip lists and
 * switch faces and wakes it, at which point the stored switches are applied. The tests then start
 * a play mode, clear a voice's playing flag to end its clip and step frames to see what starts
 * next. Music and effects have separate voices, but an effect interrupts the music.
 */
#include "Scripts/SoundControl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Files.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Settings.h"

namespace {

// Voices that play until the test ends their clip.
struct Voice : Engine::IAudioVoice {
    Engine::AudioChannel channel;
    std::vector<std::string> played;
    // Play and Stop change this, and tests set it to false directly to stand for a clip that has
    // run out.
    bool playing = false;
    float volume = 1.0f;
    explicit Voice(Engine::AudioChannel c) : channel(c) {}
    // Every start is appended, so a clip played twice appears twice. The second argument is
    // ignored and a start always succeeds.
    bool Play(std::string_view clip, bool) override
    {
        played.emplace_back(clip);
        playing = true;
        return true;
    }
    void Stop() override { playing = false; }
    bool IsPlaying() const override { return playing; }
    void SetVolume(float v) override { volume = v; }
};

// The caller owns each voice it opens. The device keeps only plain pointers to them, which are
// valid as long as the owner keeps the voice, so tests that build a second component empty the
// list first.
struct Device : Engine::IAudioDevice {
    std::vector<Voice*> voices;
    std::unique_ptr<Engine::IAudioVoice> OpenVoice(Engine::AudioChannel channel) override
    {
        auto voice = std::make_unique<Voice>(channel);
        voices.push_back(voice.get());
        return voice;
    }
    // Returns the first voice opened on the channel, so an older entry left in the list would hide
    // that of a newer component.
    Voice& Of(Engine::AudioChannel channel)
    {
        for (Voice* v : voices)
            if (v->channel == channel) return *v;
        throw std::runtime_error("no voice");
    }
};

struct FixedRandom : Engine::IRandomSource {
    // Gives the highest value below the upper bound: with three clips and a bound of 3 that is
    // index 2, the third clip.
    std::int32_t Range(std::int32_t, std::int32_t max) override { return max - 1; }
    float Range(float min, float) override { return min; }
};

class SoundControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Application::Reset();
        Engine::Settings::Open(Engine::Files::DataDirectory() / "sound-control.db");
        // The tests in this suite use the same database file, so switches stored by an earlier one
        // must be cleared.
        Engine::Settings::DeleteAll();
        Engine::Audio::Install(device);
    }
    void TearDown() override
    {
        // The objects go first, while the device they play through is still installed.
        Engine::Application::Reset();
        Engine::Audio::Install(nullptr);
    }
    // The component with four switch faces, woken with the stored switches.
    SoundControl& Make(std::vector<std::string> music = {"Sound/music1", "Sound/music2", "Sound/music3"})
    {
        Engine::GameObject* object = Engine::GameObject::Create("Sound");
        // Waking is held back until the faces and clip lists are in place; SetActive(true) below
        // triggers it.
        object->SetActive(false);
        sound = object->AddComponent<SoundControl>();
        // Loops over the addresses of the four fields, so that each one is given a child object of
        // its own.
        for (auto* face : {&sound->EffctOpenBtn, &sound->EffctCloseBtn, &sound->MusicOpenBtn, &sound->MusicCloseBtn})
            *face = Engine::GameObject::Create("Face", object);
        sound->EffctAssets = {"Sound/click", "Sound/bell"};
        sound->MusicAssets = std::move(music);
        object->SetActive(true);
        return *sound;
    }
    Voice& Music() { return device->Of(Engine::AudioChannel::Music); }
    Voice& Effct() { return device->Of(Engine::AudioChannel::Effect); }
    void Frames(int n) { Engine::Application::Run(n, 0.02f); }

    std::shared_ptr<Device> device = std::make_shared<Device>();
    SoundControl* sound = nullptr;
};

TEST_F(SoundControlTest, StoredSwitchesSetVolumesAndFaces)
{
    struct Case {
        int effct, music; // -1: absent
        float effctVolume, musicVolume;
    };
    // Only 1 means on, and an absent key counts as 1; both 0 and 2 mute the channel. Full volume
    // is 1.0 for effects but 0.2 for music.
    for (const Case& c :
         {Case{-1, -1, 1.0f, 0.2f}, Case{1, 1, 1.0f, 0.2f}, Case{2, 0, 0.0f, 0.0f}, Case{0, 2, 0.0f, 0.0f}}) {
        // Switches are read at waking, so every case starts from an empty application, empty
        // settings and an empty voice list.
        Engine::Application::Reset();
        Engine::Settings::DeleteAll();
        device->voices.clear();
        if (c.effct >= 0) Engine::Settings::SetInt(SoundControl::EffctKey, c.effct);
        if (c.music >= 0) Engine::Settings::SetInt(SoundControl::MusicKey, c.music);
        SoundControl& s = Make();
        EXPECT_FLOAT_EQ(Effct().volume, c.effctVolume) << c.effct;
        EXPECT_FLOAT_EQ(Music().volume, c.musicVolume) << c.music;
        EXPECT_EQ(s.EffctOpenBtn->activeSelf(), c.effctVolume > 0) << c.effct;
        EXPECT_EQ(s.EffctCloseBtn->activeSelf(), c.effctVolume == 0) << c.effct;
        EXPECT_EQ(s.MusicOpenBtn->activeSelf(), c.musicVolume > 0) << c.music;
        EXPECT_EQ(s.MusicCloseBtn->activeSelf(), c.musicVolume == 0) << c.music;
        EXPECT_TRUE(Music().played.empty()); // nothing plays before the scene starts the music
    }
}

TEST_F(SoundControlTest, PlaylistAdvancesWhenAClipEndsAndWraps)
{
    SoundControl& s = Make();
    s.OrderMusic();
    // The fourth entry repeats the first to check the wrap after the last of three clips.
    for (const char* clip : {"Sound/music1", "Sound/music2", "Sound/music3", "Sound/music1"}) {
        EXPECT_EQ(Music().played.back(), clip);
        Frames(3);
        EXPECT_EQ(Music().played.back(), clip); // still playing: no change
        Music().playing = false;
        Frames(1);
    }
}

TEST_F(SoundControlTest, EffectStopsTheMusicWhichResumesWithTheNextClip)
{
    SoundControl& s = Make();
    s.OrderMusic();
    // The short name "bell" selects the asset "Sound/bell".
    s.PlayEffect("bell");
    EXPECT_FALSE(Music().playing);
    EXPECT_EQ(Effct().played, std::vector<std::string>{"Sound/bell"});
    // While the effect is still playing the playlist must not move, so the music voice has one
    // start after five frames.
    Frames(5);
    EXPECT_EQ(Music().played.size(), 1u);
    Effct().playing = false;
    Frames(2);
    // The interrupted clip is not taken up again; music2 follows it.
    EXPECT_EQ(Music().played, (std::vector<std::string>{"Sound/music1", "Sound/music2"}));
}

TEST_F(SoundControlTest, UnknownEffectStillInterruptsForAFrame)
{
    SoundControl& s = Make();
    s.OrderMusic();
    // No asset matches, so nothing plays on the effect voice, yet the music is stopped all the
    // same. With no effect to wait for, the next clip starts within two frames.
    s.PlayEffect("nothing");
    EXPECT_TRUE(Effct().played.empty());
    EXPECT_FALSE(Music().playing);
    Frames(2);
    EXPECT_EQ(Music().played.back(), "Sound/music2");
}

TEST_F(SoundControlTest, MusicSwitchedOffPlaysSilentlyOnceThenResumesWhenSwitchedOn)
{
    Engine::Settings::SetInt(SoundControl::MusicKey, 0);
    SoundControl& s = Make();
    s.OrderMusic();
    EXPECT_EQ(Music().played, std::vector<std::string>{"Sound/music1"});
    EXPECT_FLOAT_EQ(Music().volume, 0.0f);
    Music().playing = false;
    // With the switch off, the first clip runs at volume 0, but its end does not lead to another.
    Frames(5);
    EXPECT_EQ(Music().played.size(), 1u);
    // The close face is the one shown while music is off, so clicking it switches music on. The
    // playlist then moves on to music2 at once, without a frame being stepped.
    s.MusicCloseClick();
    EXPECT_EQ(Engine::Settings::GetInt(SoundControl::MusicKey), 1);
    EXPECT_FLOAT_EQ(Music().volume, 0.2f);
    EXPECT_EQ(Music().played.back(), "Sound/music2");
    EXPECT_TRUE(s.MusicOpenBtn->activeSelf());
    EXPECT_FALSE(s.MusicCloseBtn->activeSelf());
}

TEST_F(SoundControlTest, SwitchClicksPersistAcrossARestart)
{
    SoundControl& s = Make();
    s.OrderMusic();
    // Clicking the open faces switches both off, with different results: effects are only muted,
    // while the music voice is stopped.
    s.EffctOpenClick();
    s.MusicOpenClick();
    EXPECT_FLOAT_EQ(Effct().volume, 0.0f);
    EXPECT_FALSE(Music().playing);
    // Effects still play while switched off, silently, and still hold the music.
    s.PlayEffect("click");
    EXPECT_EQ(Effct().played.back(), "Sound/click");
    Engine::Settings::Open(Engine::Files::DataDirectory() / "sound-control.db");
    EXPECT_EQ(Engine::Settings::GetInt(SoundControl::EffctKey, -1), 0);
    EXPECT_EQ(Engine::Settings::GetInt(SoundControl::MusicKey, -1), 0);
    s.EffctCloseClick();
    EXPECT_FLOAT_EQ(Effct().volume, 1.0f);
}

TEST_F(SoundControlTest, RepeatRandomAndEmptyPlaylists)
{
    // Replaces the random source until the end of the test, so that the random choice below is
    // known to be music3.
    Engine::ScopedRandomSource fixed(std::make_shared<FixedRandom>());
    SoundControl& s = Make();
    s.RepeatMusic();
    // Choosing the repeat mode again restarts the same clip, which gives the second music1 in the
    // list.
    s.RepeatMusic();
    s.RandomMusic();
    EXPECT_EQ(Music().played, (std::vector<std::string>{"Sound/music1", "Sound/music1", "Sound/music3"}));
    EXPECT_EQ(s.playType(), PlayType::Random);

    Engine::Application::Reset();
    device->voices.clear();
    // With no clips, neither mode may pick an index; asked for a bound of 0, the fixed source
    // would answer -1.
    SoundControl& empty = Make({});
    empty.EffctOpenBtn = nullptr; // a missing face is skipped
    empty.EffctOpenClick();
    empty.OrderMusic();
    empty.RandomMusic();
    Frames(3);
    EXPECT_TRUE(Music().played.empty());
}

} // namespace
