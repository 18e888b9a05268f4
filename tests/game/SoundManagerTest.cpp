/*
 * Exercises music and effect playback on a null audio device, with one-second silent clips written
 * to a temporary asset folder. Requests go through the SoundManager, or through a
 * BackgroundMusicManage component that picks a clip for its scene, and the tests then read the
 * state of the audio players. Music switches, pauses and resumes fade over time, so the tests run
 * the engine for part of a fade or past its end before they look. The volumes come from static
 * settings in Data, and the stage and boss choice from GameData.
 */
#include "game/frame/SoundManager.hpp"

#include "engine/audio/AudioClips.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Core.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/GameTestSupport.hpp"
#include "game/frame/BackgroundMusicManage.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/SoundList.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Samples per second. With one channel, a clip of one second has exactly this many samples.
constexpr int kRate = 8000;

// One second of silence, so a test can set a playback position and see whether it survives.
dv::PcmData OneSecond() {
    return {1, kRate, std::vector<std::int16_t>(kRate, 0)};
}

std::shared_ptr<dv::AudioClip> MakeClip(const std::string& name) {
    return std::make_shared<dv::AudioClip>(name, OneSecond());
}

// Builds a complete PCM file in memory and writes it in one go. The sizes in the header are
// computed from the sample count, so they stay right if the clip length changes.
void WriteWav(const fs::path& file) {
    const dv::PcmData pcm = OneSecond();
    // Two bytes for each 16-bit sample: 8000 samples give 16000 bytes.
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    std::vector<std::uint8_t> out;
    // Copies exactly four characters, so a tag must have four; that is why "fmt " keeps its
    // trailing space.
    auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    auto u32 = [&](std::uint32_t v) {
        // Lowest byte first, as WAV requires, whatever the byte order of the host: 16000 is 0x3E80
        // and is written as 80 3E 00 00.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    text("RIFF");
    // The size of what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the
    // data chunk's header, then the samples. Here that is 36 + 16000 = 16036.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    // Length of the format fields below: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    // Bytes per second: the rate times two bytes per mono sample.
    u32(kRate * 2);
    // Bytes per sample frame, followed by the bits per sample.
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    // The samples are silent, so zero bytes stand for them and the buffer need not be copied.
    out.resize(out.size() + dataBytes, 0);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

// Sound without a device (deterministic player state) and a sound folder of short clips.
class SoundManagerTest : public GameTest {
  protected:
    // The null device must be in place before a test first asks for the manager, and the old asset
    // folder is remembered before it is replaced, so the destructor can put it back.
    SoundManagerTest() {
        dv::AudioDevice::Shutdown();
        dv::AudioDevice::InitNull();
        previousAssets = dv::Paths::AssetDir();
        fs::create_directories(prefsDir / "assets" / "Sounds");
        for (const char* name : {"bgm_a", "bgm_b", "bgm_c", "fx_a", "fx_b"}) {
            WriteWav(prefsDir / "assets" / "Sounds" / (std::string(name) + ".wav"));
        }
        dv::Paths::SetAssetDir(prefsDir / "assets");
        // Cleared after the folder has changed, so that no clip loaded from the previous folder
        // can answer for a name here.
        dv::AudioClips::Clear();
    }
    ~SoundManagerTest() override {
        // The engine goes first, because its components use the clips and the players. Only then
        // are the clips dropped, the folder restored and the device shut down.
        engine.reset();
        dv::AudioClips::Clear();
        dv::Paths::SetAssetDir(previousAssets);
        dv::AudioDevice::Shutdown();
    }

    // The first call in a test may create the manager, so even a plain read through these helpers
    // can bring it into being.
    SoundManager& sound() { return *SoundManager::Instance(); }
    dv::AudioPlayer& bgm() { return *sound().activeBGM; }
    // A channel without a clip gives a readable text instead of a null access, so a failed
    // comparison shows what was there.
    std::string bgmName() { return bgm().clip() ? bgm().clip()->name() : "<none>"; }
    // The fades are tweens registered on the manager itself, so the manager is the target to ask
    // about, not the player.
    bool fading() { return dv::Tweens::IsTweening(&sound()); }
    // Music that has been playing for a while, at 0.4 s into the clip.
    void startMusic(const char* name) {
        sound().PlayBGM(name, true);
        engine->runFrames(2);
        // Serves as a marker: a restarted track would be back at 0, while an untouched or resumed
        // one still reads 0.4, since the null device does not move the position on.
        bgm().setTime(0.4f);
    }

    fs::path previousAssets;
};

TEST_F(SoundManagerTest, TheSameMusicAgainGoesOnWithoutRestartOrFade) {
    startMusic("bgm_a");
    sound().PlayBGM("bgm_a", false);
    // Asks by clip this time, so that both ways of naming the music are held to the same rule.
    sound().PlayBGM(dv::AudioClips::Load("bgm_a"), true);
    EXPECT_FALSE(fading());
    engine->runFrames(12);
    EXPECT_EQ(bgmName(), "bgm_a");
    EXPECT_TRUE(bgm().isPlaying());
    EXPECT_FLOAT_EQ(bgm().time(), 0.4f);
    EXPECT_FLOAT_EQ(bgm().volume(), 1.0f);
    // The loop flag of the first start is kept: nothing was restarted.
    EXPECT_TRUE(bgm().loop());
}

TEST_F(SoundManagerTest, ScenesWithTheSameClipContinueTheMusicAndOthersSwitchIt) {
    // Both scenes share this one clip object, and the check after the second load compares the
    // pointer as well as the playing state.
    auto theme = dv::AudioClips::Load("bgm_a");
    auto menuScene = [theme](dv::Scene&) {
        auto* music = dv::GameObject::Create("BGM")->AddComponent<BackgroundMusicManage>();
        music->mainTheme = theme;
        music->isMainPage = true;
    };
    dv::SceneManager::Register("Home", menuScene);
    dv::SceneManager::Register("Shop", menuScene);
    dv::SceneManager::LoadScene("Home");
    engine->runFrames(3);
    ASSERT_EQ(bgmName(), "bgm_a");
    // Set before the next load, so a restart in the second scene would show as a position of 0.
    bgm().setTime(0.4f);

    dv::SceneManager::LoadScene("Shop");
    engine->runFrames(12);
    ASSERT_EQ(dv::SceneManager::GetActiveScene().name(), "Shop");
    EXPECT_EQ(bgm().clip(), theme);
    EXPECT_TRUE(bgm().isPlaying());
    EXPECT_FLOAT_EQ(bgm().time(), 0.4f);

    // A scene with other music switches to it once the theme has faded out.
    dv::SceneManager::Register("Play", [](dv::Scene&) {
        auto* music = dv::GameObject::Create("BGM")->AddComponent<BackgroundMusicManage>();
        // The list is as long as the track cycle of 7. Stage 10 gives 10 % 7 = 3, the one slot
        // that holds bgm_b; a wrong index would play bgm_c.
        for (int i = 0; i < BackgroundMusicManage::kStageTrackCycle; ++i) {
            music->audioClips.push_back(dv::AudioClips::Load(i == 3 ? "bgm_b" : "bgm_c"));
        }
    });
    GameData::SelectStageNo = 10;
    dv::SceneManager::LoadScene("Play");
    engine->runSeconds(0.3);
    EXPECT_EQ(bgmName(), "bgm_b");
    EXPECT_TRUE(bgm().isPlaying());
    EXPECT_TRUE(bgm().loop());
}

TEST_F(SoundManagerTest, ASwitchFadesOutOnRealTimeWhileTheGameIsPaused) {
    Data::VolumeMusic = 0.6f;
    startMusic("bgm_a");
    ASSERT_FLOAT_EQ(bgm().volume(), 0.6f);

    // With game time stopped, a fade driven by scaled time would never move.
    dv::Time::setTimeScale(0.0f);
    sound().PlayBGM("bgm_b", true);
    // Lands inside the fade: the old track is still on the channel, at a volume between 0 and the
    // stored 0.6. A further 0.1 s takes it past the end.
    engine->runSeconds(0.05);
    EXPECT_EQ(bgmName(), "bgm_a");
    EXPECT_GT(bgm().volume(), 0.0f);
    EXPECT_LT(bgm().volume(), 0.6f);

    engine->runSeconds(0.1);
    EXPECT_EQ(bgmName(), "bgm_b");
    EXPECT_TRUE(bgm().isPlaying());
    EXPECT_FLOAT_EQ(bgm().time(), 0.0f);
    EXPECT_FALSE(fading());
}

TEST_F(SoundManagerTest, TheNewTrackStartsAtTheStoredVolumeNotAtFull) {
    for (float stored : {0.0f, 0.35f, 1.0f}) {
        SCOPED_TRACE(stored);
        Data::VolumeMusic = 1.0f;
        // Applies the full volume to the player at once. Without it, the second round would start
        // at the 0.0 left by the first.
        sound().SetBgmVolume();
        startMusic("bgm_a");
        // The setting moves while the old track fades: the new one follows the setting.
        sound().PlayBGM("bgm_b", false);
        engine->runSeconds(0.05);
        // Changed in mid-fade, so a volume remembered when the switch was asked for would be the
        // wrong one.
        Data::VolumeMusic = stored;
        engine->runSeconds(0.1);
        EXPECT_EQ(bgmName(), "bgm_b");
        EXPECT_FLOAT_EQ(bgm().volume(), stored);
        EXPECT_FALSE(bgm().loop());

        sound().PlayBGM(dv::AudioClips::Load("bgm_c"), true);
        engine->runSeconds(0.15);
        EXPECT_EQ(bgmName(), "bgm_c");
        EXPECT_FLOAT_EQ(bgm().volume(), stored);
        EXPECT_TRUE(bgm().loop());
        // Goes back to the first track, so that startMusic in the next round finds it already
        // playing and does not begin a fade.
        sound().PlayBGM("bgm_a", true);
        engine->runSeconds(0.15);
    }
}

TEST_F(SoundManagerTest, TwoSwitchesDuringAFadeEndOnTheLastOneAsked) {
    startMusic("bgm_a");
    sound().PlayBGM("bgm_b", true);
    engine->runSeconds(0.05);
    // Arrives while bgm_a is still fading out for bgm_b. The later request must win, and the
    // volume must not be left partway down.
    sound().PlayBGM("bgm_c", true);
    engine->runSeconds(0.3);
    EXPECT_EQ(bgmName(), "bgm_c");
    EXPECT_TRUE(bgm().isPlaying());
    EXPECT_FLOAT_EQ(bgm().volume(), 1.0f);
}

TEST_F(SoundManagerTest, MissingMusicLeavesTheChannelEmptySoTheNextStartsWithoutFade) {
    startMusic("bgm_a");
    dv::LogCapture log;
    sound().PlayBGM("bgm_missing", true);
    engine->runSeconds(0.15);
    // The old track still leaves the channel although its successor could not be loaded.
    EXPECT_EQ(bgm().clip(), nullptr);
    EXPECT_FALSE(bgm().isPlaying());
    EXPECT_EQ(log.count("Sound clip not found: bgm_missing"), 1);

    sound().PlayBGM("bgm_b", true);
    // Checked with no frame in between: with nothing to fade out, the new track is on the channel
    // as soon as PlayBGM returns.
    EXPECT_EQ(bgmName(), "bgm_b");
    EXPECT_TRUE(bgm().isPlaying());
}

TEST_F(SoundManagerTest, PauseStopsAtOnceAndResumeContinuesTheTrackUpToTheStoredVolume) {
    Data::VolumeMusic = 0.8f;
    startMusic("bgm_a");
    dv::Time::setTimeScale(0.0f);  // the game over and the pause popup both stop game time

    sound().PauseBGM();
    // No frame has run yet, so the player is paused at once; its volume reaches 0 only after the
    // time that follows.
    EXPECT_TRUE(bgm().isPaused());
    engine->runSeconds(0.15);
    EXPECT_FLOAT_EQ(bgm().volume(), 0.0f);

    sound().ResumeBGM();
    EXPECT_TRUE(bgm().isPlaying());
    EXPECT_EQ(bgmName(), "bgm_a");
    // The position from before the pause: the track goes on and is not started again.
    EXPECT_FLOAT_EQ(bgm().time(), 0.4f);
    engine->runSeconds(0.15);
    EXPECT_FLOAT_EQ(bgm().volume(), 0.8f);

    // A pause right after a resume is not pulled back up by the resume's fade: it stays silent.
    sound().PauseBGM();
    engine->runSeconds(0.15);
    sound().ResumeBGM();
    // Short enough to stop inside the resume's fade, which the next pause then has to override.
    engine->runSeconds(0.03);
    sound().PauseBGM();
    engine->runSeconds(0.15);
    EXPECT_TRUE(bgm().isPaused());
    EXPECT_FLOAT_EQ(bgm().volume(), 0.0f);
}

TEST_F(SoundManagerTest, PauseAndResumeWithoutMusicDoNothing) {
    sound().ResumeBGM();
    sound().PauseBGM();
    EXPECT_FALSE(fading());
    EXPECT_FALSE(bgm().isPlaying());
    // A pause that faded an empty channel would leave it at 0 for the next track.
    EXPECT_FLOAT_EQ(bgm().volume(), 1.0f);
}

TEST_F(SoundManagerTest, SetSpeedBGMSetsTheMusicPitch) {
    startMusic("bgm_a");
    for (float speed : {1.12f, 1.24f, 1.32f, 1.0f}) {
        sound().SetSpeedBGM(speed);
        EXPECT_FLOAT_EQ(bgm().pitch(), speed);
    }
    EXPECT_TRUE(bgm().isPlaying());
    // The position is unchanged after four pitch changes, so none of them restarted the track.
    EXPECT_FLOAT_EQ(bgm().time(), 0.4f);
}

TEST_F(SoundManagerTest, EffectsOverlapAtTheStoredEffectVolumeFromTheFirstSound) {
    Data::VolumeEffect = 0.3f;
    // The first effect creates the manager; it must already follow the setting.
    SoundManager::Instance()->PlayEffect("fx_a");
    EXPECT_FLOAT_EQ(sound().activeEffect->volume(), 0.3f);
    sound().PlayEffect(dv::AudioClips::Load("fx_b"));
    // Both effects are still counted because no frame has run since they were asked for: the
    // second did not cut off the first.
    EXPECT_EQ(sound().activeEffect->activeOneShots(), 2);
    EXPECT_FALSE(sound().activeEffect->loop());

    Data::VolumeEffect = 0.0f;
    sound().SetEffectVolume();
    EXPECT_FLOAT_EQ(sound().activeEffect->volume(), 0.0f);
    // One setting drives both effect channels, and the music keeps its own volume.
    EXPECT_FLOAT_EQ(sound().activeEffectLoop->volume(), 0.0f);
    EXPECT_FLOAT_EQ(bgm().volume(), 1.0f);
}

TEST_F(SoundManagerTest, TheFirstFrameAppliesBothStoredVolumes) {
    Data::VolumeEffect = 0.2f;
    Data::VolumeMusic = 0.7f;
    SoundManager::Instance();
    // Nothing has been played here, so the volumes must come from the manager's own first frame.
    engine->runFrames(1);
    EXPECT_FLOAT_EQ(sound().activeEffect->volume(), 0.2f);
    EXPECT_FLOAT_EQ(sound().activeEffectLoop->volume(), 0.2f);
    EXPECT_FLOAT_EQ(bgm().volume(), 0.7f);
}

TEST_F(SoundManagerTest, AMissingEffectPlaysNothingAndWarnsOnce) {
    dv::LogCapture log;
    for (int i = 0; i < 3; ++i) sound().PlayEffect("fx_missing");
    sound().PlayEffectLoop("fx_missing");
    EXPECT_EQ(sound().activeEffect->activeOneShots(), 0);
    EXPECT_FALSE(sound().activeEffectLoop->isPlaying());
    // Four requests in total, three one-shots and one on the loop channel, share a single message.
    EXPECT_EQ(log.count("fx_missing"), 1);
}

TEST_F(SoundManagerTest, PlayEffectLoopReplacesWhatTheSecondChannelPlays) {
    sound().PlayEffectLoop("fx_a");
    sound().PlayEffectLoop("fx_b");
    // Held as a reference, so the later checks see the same player before and after it is
    // restarted and stopped.
    auto& channel = *sound().activeEffectLoop;
    EXPECT_EQ(channel.clip()->name(), "fx_b");
    EXPECT_TRUE(channel.isPlaying());
    // Despite the method's name, the clip plays through once.
    EXPECT_FALSE(channel.loop());

    // The same clip again starts over from the top.
    channel.setTime(0.5f);
    sound().PlayEffectLoop("fx_b");
    EXPECT_FLOAT_EQ(channel.time(), 0.0f);
    EXPECT_TRUE(channel.isPlaying());

    sound().StopEffectLoop();
    EXPECT_FALSE(channel.isPlaying());
    // The one-shot channel is a different one and is untouched.
    EXPECT_EQ(sound().activeEffect->activeOneShots(), 0);
}

// One row of the table below: the inputs to the choice and the name of the clip it must give.
struct MusicChoice {
    bool isMainPage;
    bool boss;
    int stage;
    std::string expected;
};

TEST_F(SoundManagerTest, TheSceneMusicFollowsTheStageAndTheBossCycle) {
    auto* music = dv::GameObject::Create("BGM")->AddComponent<BackgroundMusicManage>();
    // Eight stage tracks: the modulus stays 7 whatever the array's length.
    for (int i = 0; i < 8; ++i) music->audioClips.push_back(MakeClip("stage" + std::to_string(i)));
    music->bossAudioClips = {MakeClip("boss0"), MakeClip("boss1")};
    music->mainTheme = MakeClip("main");

    // The main page wins over boss and stage. A normal stage takes its number modulo 7, so 23
    // gives 2. A boss stage changes track every six stages and alternates between two: 6 / 6 = 1
    // gives boss1, 12 / 6 = 2 wraps to boss0, and 18 / 6 = 3 gives boss1 again.
    const std::vector<MusicChoice> cases = {
        {true, true, 13, "main"},    {false, false, 0, "stage0"},  {false, false, 6, "stage6"},
        {false, false, 7, "stage0"}, {false, false, 23, "stage2"}, {false, true, 0, "boss0"},
        {false, true, 5, "boss0"},   {false, true, 6, "boss1"},    {false, true, 11, "boss1"},
        {false, true, 12, "boss0"},  {false, true, 18, "boss1"},
    };
    for (const auto& c : cases) {
        music->isMainPage = c.isMainPage;
        GameData::BossStage = c.boss;
        GameData::SelectStageNo = c.stage;
        // Called directly, without running a frame, so the choice is tested apart from playback.
        auto clip = music->ChooseClip();
        ASSERT_NE(clip, nullptr) << c.expected;
        EXPECT_EQ(clip->name(), c.expected) << "stage " << c.stage << " boss " << c.boss;
    }
}

TEST_F(SoundManagerTest, ABossSceneStartsItsTrackLoopingOnItsFirstFrame) {
    GameData::SelectStageNo = 6;
    GameData::BossStage = true;
    auto* music = dv::GameObject::Create("BGM")->AddComponent<BackgroundMusicManage>();
    // Stage 6 is the first to pick the second boss track, so bgm_b shows that the stage number was
    // used. No music is playing, so one frame is enough and no fade comes first.
    music->bossAudioClips = {dv::AudioClips::Load("bgm_a"), dv::AudioClips::Load("bgm_b")};
    engine->runFrames(1);
    EXPECT_EQ(bgmName(), "bgm_b");
    EXPECT_TRUE(bgm().isPlaying());
    EXPECT_TRUE(bgm().loop());
}

TEST_F(SoundManagerTest, AShortMusicListIsLoggedAndTheMusicGoesOn) {
    startMusic("bgm_a");
    GameData::SelectStageNo = 4;
    auto* music = dv::GameObject::Create("BGM")->AddComponent<BackgroundMusicManage>();
    // Stage 4 needs index 4, but the list holds a single track.
    music->audioClips = {MakeClip("stage0")};
    dv::LogCapture log;
    // Longer than a full switch takes, so the old track is not merely still fading out when it is
    // checked.
    engine->runSeconds(0.2);
    EXPECT_EQ(log.count(dv::LogLevel::Error), 1);
    EXPECT_EQ(bgmName(), "bgm_a");
    EXPECT_TRUE(bgm().isPlaying());
}

}  // namespace
