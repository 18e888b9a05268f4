/*
 * Checks the audio layer from file bytes up to playing voices. The helpers at the top build WAV
 * images in memory, which go straight to the parser or onto disk for the clip cache. Player tests
 * then run twice over: against a null device that keeps only logical state, and against OpenAL
 * Soft's null backend with real sources. The device, the clip cache, the asset folder and the
 * one-shot pool are shared by the whole process, so fixtures set them up and tear them down around
 * each test.
 */
#include "engine/audio/AudioClips.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/audio/OneShotPool.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace dv {
namespace {

namespace fs = std::filesystem;

// Writes the low byte first, as WAV requires, whatever the byte order of the host: 8000 (0x1F40)
// becomes 40 1F. Bits above the lowest 16 are dropped.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

// Low half first, so 44100 (0xAC44) becomes 44 AC 00 00.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// Copies exactly four characters and no terminator, so the tag must have at least four; "fmt "
// needs its trailing space.
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// The defaults describe plain PCM (encoding 1), mono, 16 bits at 8000 Hz; a test changes only the
// fields it cares about.
struct WavSpec {
    std::uint16_t encoding = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    std::vector<std::uint8_t> data;
};

// Lays out a 44-byte header followed by the samples. Other tests patch it by offset: RIFF size at
// 4, format size at 16, block align at 32, data tag at 36, data size at 40. Adding or moving a
// field here shifts those offsets.
std::vector<std::uint8_t> makeWav(const WavSpec& s) {
    std::vector<std::uint8_t> out;
    putTag(out, "RIFF");
    // The size counts everything after itself: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data chunk header, then the data and its padding. Three data bytes give 36 + 3 + 1 = 40.
    put32(out, static_cast<std::uint32_t>(36 + s.data.size() + (s.data.size() & 1)));
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, s.encoding);
    put16(out, s.channels);
    put32(out, s.rate);
    // Bytes per second and, on the next line, bytes per frame are derived from the spec, so a
    // changed channel count or width stays consistent with them.
    put32(out, s.rate * s.channels * (s.bits / 8));
    put16(out, static_cast<std::uint16_t>(s.channels * (s.bits / 8)));
    put16(out, s.bits);
    putTag(out, "data");
    // The chunk size leaves out the padding byte that an odd length gets below.
    put32(out, static_cast<std::uint32_t>(s.data.size()));
    out.insert(out.end(), s.data.begin(), s.data.end());
    if (s.data.size() & 1) out.push_back(0);
    return out;
}

std::vector<std::uint8_t> pcm16(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> out;
    // The cast keeps the two's complement bits, so -1 is stored as FF FF.
    for (auto v : samples) put16(out, static_cast<std::uint16_t>(v));
    return out;
}

// Two zero bytes for each frame, so the result is right for 16-bit mono only.
std::vector<std::uint8_t> silence16(std::size_t frames) {
    return std::vector<std::uint8_t>(frames * 2, 0);
}

// Binary mode keeps bytes that look like line ends from being translated on some platforms.
void writeFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Makes a clip without touching the disk or the cache. It is mono, so the sample count equals the
// frame count: 0.2 seconds at 8000 Hz give 1600 samples.
std::shared_ptr<AudioClip> silentClip(std::string name, float seconds, int rate = 8000) {
    PcmData pcm;
    pcm.channels = 1;
    pcm.frequency = rate;
    pcm.samples.assign(static_cast<std::size_t>(seconds * rate), 0);
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm));
}

// ---- The WAV reader --------------------------------------------------------------------------

TEST(WavFile, ReadsSixteenBitMonoSampleForSample) {
    // Includes both ends of the 16-bit range and values next to zero, where a wrong sign or byte
    // order shows.
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321};
    WavSpec def;
    def.rate = 44100;
    def.data = pcm16(samples);
    std::string error;
    auto pcm = WavFile::Parse(makeWav(def), error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->frequency, 44100);
    EXPECT_EQ(pcm->samples, samples);
}

TEST(WavFile, WidensEightBitStereoAroundTheMidpoint) {
    WavSpec def;
    def.channels = 2;
    def.bits = 8;
    def.data = {0, 128, 255, 129};
    std::string error;
    auto pcm = WavFile::Parse(makeWav(def), error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->frames(), 2u);
    // Eight-bit WAV samples are unsigned with silence at 128, so each becomes (value - 128) * 256:
    // 0 gives -32768, 255 gives 32512 and 129 gives 256.
    EXPECT_EQ(pcm->samples, (std::vector<std::int16_t>{-32768, 0, 32512, 256}));
}

TEST(WavFile, SkipsUnknownChunksAndDropsAPartialLastFrame) {
    WavSpec def;
    def.channels = 2;
    def.data = pcm16({10, 20, 30});  // one and a half stereo frames
    auto bytes = makeWav(def);
    // A "LIST" chunk of odd length (padded) between "fmt " and "data".
    std::vector<std::uint8_t> list;
    putTag(list, "LIST");
    // The declared length is 3 while four bytes follow. A reader that ignores the padding would
    // look for the next chunk one byte too early and miss the data.
    put32(list, 3);
    list.insert(list.end(), {'a', 'b', 'c', 0});
    // Offset 36 is where the format chunk ends and the data chunk begins.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    // The file has grown by 12 bytes, so the RIFF size is written again: 62 bytes in all, less the
    // 8 of tag and size, gives 54.
    const std::uint32_t riff = static_cast<std::uint32_t>(bytes.size() - 8);
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
    std::string error;
    auto pcm = WavFile::Parse(bytes, error);
    ASSERT_TRUE(pcm) << error;
    // A stereo frame takes 4 bytes and the data has 6, so the lone sample 30 is dropped.
    EXPECT_EQ(pcm->samples, (std::vector<std::int16_t>{10, 20}));
}

struct Malformed {
    const char* what;
    std::vector<std::uint8_t> bytes;
};

// Each case starts from a valid 76-byte file and breaks one thing, so a refusal can be traced to
// that one fault.
std::vector<Malformed> malformedFiles() {
    WavSpec good;
    good.data = silence16(16);
    const auto valid = makeWav(good);
    // Overwrites bytes in a copy without changing its length, so the rest of the file stays valid.
    // The replacement must fit inside the file.
    auto patched = [&](std::size_t at, std::vector<std::uint8_t> with) {
        auto b = valid;
        std::copy(with.begin(), with.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    // Builds the file again from a changed spec, so the derived sizes agree with it and only the
    // chosen property is unacceptable.
    auto withSpec = [&](auto change) {
        WavSpec s = good;
        change(s);
        return makeWav(s);
    };
    // The huge sizes are little-endian values such as 0xfffffff0, where adding 16 in 32 bits wraps
    // to 0. A bounds check made by plain addition could let them through.
    std::vector<Malformed> cases = {
        {"empty", {}},
        {"truncated header", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 10)},
        {"cut in the data", std::vector<std::uint8_t>(valid.begin(), valid.end() - 5)},
        {"wrong magic", patched(0, {'R', 'I', 'F', 'X'})},
        {"not WAVE", patched(8, {'A', 'V', 'I', ' '})},
        {"huge RIFF size", patched(4, {0xf0, 0xff, 0xff, 0xff})},
        {"huge data size", patched(40, {0xf0, 0xff, 0xff, 0xff})},
        {"huge fmt size", patched(16, {0xf0, 0xff, 0xff, 0x7f})},
        {"short fmt chunk", patched(16, {8, 0, 0, 0})},
        {"float samples", withSpec([](WavSpec& s) { s.encoding = 3; })},
        {"24-bit samples", withSpec([](WavSpec& s) { s.bits = 24; })},
        {"six channels", withSpec([](WavSpec& s) { s.channels = 6; })},
        {"no channels", withSpec([](WavSpec& s) { s.channels = 0; })},
        {"zero sample rate", withSpec([](WavSpec& s) { s.rate = 0; })},
        {"absurd sample rate", withSpec([](WavSpec& s) { s.rate = 4000000; })},
        {"inconsistent block align", patched(32, {4, 0})},
        {"no data chunk", patched(36, {'d', 'a', 't', 'x'})},
        {"no samples", withSpec([](WavSpec& s) { s.data.clear(); })},
    };
    return cases;
}

TEST(WavFile, RefusesMalformedHeadersWithAReason) {
    for (const auto& c : malformedFiles()) {
        std::string error;
        EXPECT_FALSE(WavFile::Parse(c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(WavFile, SurvivesEveryTruncationAndByteDamage) {
    WavSpec def;
    def.channels = 2;
    def.data = pcm16({1, 2, 3, 4, 5, 6, 7, 8});
    const auto valid = makeWav(def);
    // Covers each length from 0 to 59 of a 60-byte file, so a cut falls inside each header field
    // and each sample.
    for (std::size_t n = 0; n < valid.size(); ++n) {
        std::vector<std::uint8_t> cut(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(n));
        std::string error;
        // Only whole files parse; a cut one must answer an error, never read past its end.
        EXPECT_FALSE(WavFile::Parse(cut, error)) << n;
    }
    // A fixed start makes the damage the same on each run, so a failing round can be repeated. The
    // unsigned multiplication wraps by definition.
    std::uint32_t seed = 12345;
    for (int round = 0; round < 2000; ++round) {
        auto damaged = valid;
        for (int k = 0; k < 3; ++k) {
            seed = seed * 1664525u + 1013904223u;
            damaged[(seed >> 8) % damaged.size()] = static_cast<std::uint8_t>(seed >> 24);
        }
        std::string error;
        auto pcm = WavFile::Parse(damaged, error);
        // Damage that hits only sample bytes leaves a valid file, so success is allowed. The
        // output must still fit the input: 60 bytes can yield at most 30 samples of two bytes.
        if (pcm) {
            EXPECT_LE(pcm->samples.size() * 2, damaged.size());
        }
    }
}

TEST(WavFile, RefusesAFileAboveTheSizeLimitBeforeReadingIt) {
    const fs::path file = fs::temp_directory_path() / "dv_audio_big.wav";
    {
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        // Seeking past the end and writing one byte makes the file kMaxFileBytes + 2 bytes long
        // without holding that much in memory.
        f.seekp(static_cast<std::streamoff>(WavFile::kMaxFileBytes) + 1);
        f.put(0);
    }
    std::string error;
    EXPECT_FALSE(WavFile::Read(file, error));
    // The exact message shows that the size was the reason, since the content is not a valid WAV
    // either.
    EXPECT_EQ(error, "file too large");
    fs::remove(file);
}

// ---- The clip cache --------------------------------------------------------------------------

class AudioClipsTest : public ::testing::Test {
  protected:
    // Points the asset folder at a temporary one named after the running test, so tests do not see
    // each other's files. Leftovers from an interrupted run are removed first, and the cache is
    // cleared so that no earlier answer is reused.
    void SetUp() override {
        previous_ = Paths::AssetDir();
        root_ = fs::temp_directory_path() /
                ("dv_audio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Sounds");
        Paths::SetAssetDir(root_);
        AudioClips::Clear();
    }
    // The previous asset folder is put back before the temporary one is deleted, so later tests
    // never point at a folder that is gone.
    void TearDown() override {
        AudioClips::Clear();
        Paths::SetAssetDir(previous_);
        fs::remove_all(root_);
    }

    // Writes a silent mono clip where the cache looks for it; its length is frames divided by
    // rate.
    void addClip(const std::string& name, std::size_t frames, std::uint32_t rate = 8000) {
        WavSpec def;
        def.rate = rate;
        def.data = silence16(frames);
        writeFile(root_ / "Sounds" / (name + ".wav"), makeWav(def));
    }

    fs::path previous_;
    fs::path root_;
};

TEST_F(AudioClipsTest, LoadsAClipOnceAndAnswersTheSameObject) {
    addClip("tone", 4000);
    auto first = AudioClips::Load("tone");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "tone");
    EXPECT_EQ(first->channels(), 1);
    EXPECT_EQ(first->frequency(), 8000);
    // 4000 frames at 8000 Hz.
    EXPECT_FLOAT_EQ(first->length(), 0.5f);
    // Deleting the file proves the second answer comes from the cache.
    fs::remove(root_ / "Sounds" / "tone.wav");
    // Compares pointers, so an equal but separately loaded clip would fail.
    EXPECT_EQ(AudioClips::Load("tone"), first);
}

TEST_F(AudioClipsTest, AMissingClipWarnsOnceHoweverOftenAskedFor) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(AudioClips::Load("sound_nope"), nullptr);
    // Three requests and one warning: the failure has to be remembered, or a sound asked for often
    // would flood the log.
    EXPECT_EQ(log.count("Sound clip not found: sound_nope"), 1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Sound clip not found: sound_nope"));
}

TEST_F(AudioClipsTest, ADamagedFileIsRefusedOnceAndNotRetried) {
    // Seven bytes: a correct tag, then a size field cut short, so the file is found but cannot be
    // parsed.
    writeFile(root_ / "Sounds" / "broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
    LogCapture log;
    EXPECT_EQ(AudioClips::Load("broken"), nullptr);
    EXPECT_EQ(AudioClips::Load("broken"), nullptr);
    EXPECT_EQ(log.count("Sound clip refused: broken.wav"), 1);
}

TEST_F(AudioClipsTest, NamesThatCouldLeaveTheSoundFolderAreRefused) {
    // A real clip sits just outside the folder, so only the name check can stop these.
    WavSpec def;
    def.data = silence16(8);
    writeFile(root_ / "secret.wav", makeWav(def));
    // The explicit length of 6 keeps the zero byte inside the string; built from the bare literal,
    // the name would end at "tone".
    const std::vector<std::string> names = {
        "../secret", "..", "sub/clip", "..\\secret", "/etc/passwd", std::string("tone\0x", 6), ""};
    for (const auto& name : names) {
        // A fresh capture for each name, so a warning for one cannot satisfy the check for the
        // next.
        LogCapture log;
        EXPECT_EQ(AudioClips::Load(name), nullptr) << name;
        EXPECT_TRUE(log.contains(LogLevel::Warning, "Sound clip name refused")) << name;
    }
}

TEST_F(AudioClipsTest, PointingTheAssetsElsewhereStartsAFreshCache) {
    addClip("tone", 800);
    auto here = AudioClips::Load("tone");
    const fs::path other = root_ / "other";
    fs::create_directories(other / "Sounds");
    WavSpec def;
    def.data = silence16(1600);
    writeFile(other / "Sounds" / "tone.wav", makeWav(def));
    // No call to Clear here: changing the folder alone must keep the old "tone" from being
    // answered.
    Paths::SetAssetDir(other);
    auto there = AudioClips::Load("tone");
    ASSERT_TRUE(here && there);
    // The first clip is still held, so its address cannot have been reused and different pointers
    // do mean different clips.
    EXPECT_NE(here, there);
    // 1600 frames at 8000 Hz, against 0.1 seconds for the first clip.
    EXPECT_FLOAT_EQ(there->length(), 0.2f);
}

// ---- Players without a device ----------------------------------------------------------------

class LogicalPlayerTest : public ::testing::Test {
  protected:
    // Shuts down whatever device an earlier test left open, then starts the mode without sound
    // output, in which players only track their state.
    void SetUp() override {
        AudioDevice::Shutdown();
        AudioDevice::InitNull();
    }
    void TearDown() override { AudioDevice::Shutdown(); }
};

TEST_F(LogicalPlayerTest, FollowsPlayPauseUnPauseStop) {
    AudioPlayer player;
    player.setClip(silentClip("music", 1.0f));
    EXPECT_FALSE(AudioDevice::IsAvailable());
    EXPECT_FALSE(player.isPlaying());

    // One action, held as a member pointer so the loop can call it by row, and the two states
    // expected right after it.
    struct Step {
        const char* call;
        void (AudioPlayer::*action)();
        bool playing;
        bool paused;
    };
    // All rows act on one player, so each starts from the state the row before left behind;
    // reordering them changes their meaning. Play also resumes a paused player, while Pause and
    // UnPause have no effect on a stopped one.
    const Step steps[] = {
        {"Play", &AudioPlayer::Play, true, false},
        {"Pause", &AudioPlayer::Pause, false, true},
        {"Pause again", &AudioPlayer::Pause, false, true},
        {"UnPause", &AudioPlayer::UnPause, true, false},
        {"UnPause again", &AudioPlayer::UnPause, true, false},
        {"Pause", &AudioPlayer::Pause, false, true},
        {"Play resumes", &AudioPlayer::Play, true, false},
        {"Stop", &AudioPlayer::Stop, false, false},
        {"UnPause stopped", &AudioPlayer::UnPause, false, false},
        {"Pause stopped", &AudioPlayer::Pause, false, false},
        {"Play again", &AudioPlayer::Play, true, false},
    };
    for (const auto& s : steps) {
        (player.*s.action)();
        EXPECT_EQ(player.isPlaying(), s.playing) << s.call;
        EXPECT_EQ(player.isPaused(), s.paused) << s.call;
    }
}

TEST_F(LogicalPlayerTest, PlayWithoutAClipDoesNothing) {
    AudioPlayer player;
    player.Play();
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(LogicalPlayerTest, ChangingTheClipStopsThePlayer) {
    AudioPlayer player;
    player.setClip(silentClip("a", 1.0f));
    player.Play();
    // The old clip is replaced while playing. The new one must be in place but not start by
    // itself.
    player.setClip(silentClip("b", 1.0f));
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.clip()->name(), "b");
}

TEST_F(LogicalPlayerTest, ClampsVolumeAndPitch) {
    struct Case {
        float in, volume, pitch;
    };
    // NaN fails every ordered comparison, so a simple clamp may let it through. It has to end up
    // as volume 0 and pitch 1.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {{-1.0f, 0.0f, AudioPlayer::kMinPitch},
                          {0.5f, 0.5f, 0.5f},
                          {1.32f, 1.0f, 1.32f},
                          {9.0f, 1.0f, AudioPlayer::kMaxPitch},
                          {nan, 0.0f, 1.0f}};
    AudioPlayer player;
    // Each input goes to both setters, whose ranges differ: 1.32 is cut to 1 as a volume but kept
    // as a pitch.
    for (const auto& c : cases) {
        player.setVolume(c.in);
        player.setPitch(c.in);
        EXPECT_FLOAT_EQ(player.volume(), c.volume) << c.in;
        EXPECT_FLOAT_EQ(player.pitch(), c.pitch) << c.in;
    }
    player.setLoop(true);
    EXPECT_TRUE(player.loop());
}

TEST_F(LogicalPlayerTest, OneShotsOverlapWithoutTouchingTheMainVoice) {
    AudioPlayer player;
    auto pop = silentClip("pop", 0.2f);
    player.PlayOneShot(pop);
    player.PlayOneShot(pop, 0.5f);
    EXPECT_EQ(player.activeOneShots(), 2);
    // One-shots have voices of their own, so isPlaying answers for the main clip only.
    EXPECT_FALSE(player.isPlaying());

    player.setClip(silentClip("music", 1.0f));
    player.Play();
    player.PlayOneShot(pop);
    EXPECT_EQ(player.activeOneShots(), 3);
    EXPECT_TRUE(player.isPlaying());
    // A null clip must be ignored and must not take up a voice.
    player.PlayOneShot(nullptr);
    EXPECT_EQ(player.activeOneShots(), 3);

    // Stop ends the one-shots along with the main clip, unlike a change of the main clip, which
    // above left them running.
    player.Stop();
    EXPECT_EQ(player.activeOneShots(), 0);
}

TEST_F(LogicalPlayerTest, OneShotsStayWithinThePoolAndBelongToTheirPlayer) {
    auto pop = silentClip("pop", 0.2f);
    auto other = std::make_unique<AudioPlayer>();
    other->PlayOneShot(pop);
    AudioPlayer burst;
    // Asks for three times as many voices as the pool has, so the first one-shot, which belongs to
    // the other player, must be overwritten on the way.
    for (int i = 0; i < 3 * OneShotPool::kVoices; ++i) burst.PlayOneShot(pop);
    EXPECT_EQ(OneShotPool::ActiveTotal(), OneShotPool::kVoices);
    // The oldest voice was taken over; the other player's one-shot is gone, not duplicated.
    EXPECT_EQ(other->activeOneShots(), 0);

    // The pool is full, so this takes a voice from the burst and the total stays at kVoices.
    // Destroying the player then frees just that one, leaving kVoices - 1.
    other->PlayOneShot(pop);
    EXPECT_EQ(other->activeOneShots(), 1);
    other.reset();
    EXPECT_EQ(OneShotPool::ActiveTotal(), OneShotPool::kVoices - 1);
}

TEST_F(LogicalPlayerTest, PauseReachesOneShotsAndUnPauseBringsThemBack) {
    AudioPlayer player;
    player.setClip(silentClip("music", 1.0f));
    player.Play();
    player.PlayOneShot(silentClip("pop", 0.2f));
    player.Pause();
    // A paused one-shot still holds its voice and is still counted.
    EXPECT_EQ(player.activeOneShots(), 1);
    player.UnPause();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.activeOneShots(), 1);
}

TEST_F(LogicalPlayerTest, TimeIsKeptWithoutAClock) {
    AudioPlayer player;
    player.setClip(silentClip("music", 2.0f));
    player.setTime(1.5f);
    EXPECT_FLOAT_EQ(player.time(), 1.5f);
    // Past the end of a 2-second clip, so the position is limited to the length.
    player.setTime(9.0f);
    EXPECT_FLOAT_EQ(player.time(), 2.0f);
    player.Play();
    // Stopping rewinds to the start instead of keeping the position.
    player.Stop();
    EXPECT_FLOAT_EQ(player.time(), 0.0f);
}

// ---- Players on OpenAL Soft's null backend ---------------------------------------------------

class DevicePlayerTest : public ::testing::Test {
  protected:
    // A skip in SetUp keeps the test body from running, so machines without this backend report
    // skipped tests instead of failures. TearDown still runs.
    void SetUp() override {
        AudioDevice::Shutdown();
        if (!AudioDevice::Init(true)) GTEST_SKIP() << "OpenAL Soft's null backend is not available";
    }
    void TearDown() override { AudioDevice::Shutdown(); }
};

TEST_F(DevicePlayerTest, PlaysPausesAndStopsARealSource) {
    AudioPlayer player;
    // Ten seconds is far longer than the test takes, so the clip cannot run out between two
    // checks.
    player.setClip(silentClip("music", 10.0f));
    player.setLoop(true);
    player.setVolume(0.4f);
    player.Play();
    EXPECT_TRUE(player.isPlaying());
    player.setPitch(1.24f);
    player.Pause();
    EXPECT_TRUE(player.isPaused());
    EXPECT_FALSE(player.isPlaying());
    player.Play();
    EXPECT_TRUE(player.isPlaying());
    // Real playback advances by its own clock, so only a lower bound can be checked.
    EXPECT_GE(player.time(), 0.0f);
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.isPaused());
}

TEST_F(DevicePlayerTest, OneShotsOverlapOnRealVoices) {
    AudioPlayer player;
    auto pop = silentClip("pop", 10.0f);
    player.setClip(silentClip("music", 10.0f));
    player.Play();
    player.PlayOneShot(pop);
    player.PlayOneShot(pop);
    EXPECT_EQ(player.activeOneShots(), 2);
    EXPECT_TRUE(player.isPlaying());
    // One call must release the main source and both one-shot voices, although the clips are
    // nowhere near their end.
    player.Stop();
    EXPECT_EQ(player.activeOneShots(), 0);
}

TEST_F(DevicePlayerTest, KeepsTheNumberOfSourcesBounded) {
    auto clip = silentClip("music", 10.0f);
    LogCapture log;
    std::vector<std::unique_ptr<AudioPlayer>> players;
    // Twenty players more than there are sources, all kept alive in the vector so that none gives
    // its source back early.
    for (int i = 0; i < AudioDevice::kMaxSources + 20; ++i) {
        players.push_back(std::make_unique<AudioPlayer>());
        players.back()->setClip(clip);
        players.back()->Play();
    }
    EXPECT_EQ(AudioDevice::LiveSources(), AudioDevice::kMaxSources);
    // All twenty players past the limit share a single warning.
    EXPECT_EQ(log.count("every voice is in use"), 1);
    // Players past the budget still keep their state.
    EXPECT_TRUE(players.back()->isPlaying());
    // Destroying the players must return their sources, or the count would stay at the limit and
    // starve later tests.
    players.clear();
    EXPECT_EQ(AudioDevice::LiveSources(), 0);
}

TEST_F(DevicePlayerTest, PlayersAndClipsOutliveTheDevice) {
    auto clip = silentClip("music", 10.0f);
    AudioPlayer player;
    player.setClip(clip);
    player.Play();
    // The device goes away while a player is using it. The player and clip must drop to logical
    // state, so the calls that follow still work without a device.
    AudioDevice::Shutdown();
    EXPECT_FALSE(AudioDevice::IsAvailable());
    EXPECT_TRUE(player.isPlaying());
    player.PlayOneShot(clip);
    player.Stop();

    // The same player and clip objects are used again on a newly opened device, without being set
    // up a second time.
    ASSERT_TRUE(AudioDevice::Init(true));
    player.Play();
    EXPECT_TRUE(player.isPlaying());
    // OpenAL reserves the name 0 for no buffer, so the clip must have a real one on the new
    // device.
    EXPECT_NE(clip->buffer(), 0u);
}

TEST(AudioDevice, MasterVolumeIsClampedAndKeptWithoutADevice) {
    AudioDevice::Shutdown();
    AudioDevice::InitNull();
    AudioDevice::SetMasterVolume(3.0f);
    EXPECT_FLOAT_EQ(AudioDevice::MasterVolume(), 1.0f);
    AudioDevice::SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(AudioDevice::MasterVolume(), 0.25f);
    // The volume is shared by the whole process, so it goes back to full for the tests that
    // follow.
    AudioDevice::SetMasterVolume(1.0f);
    AudioDevice::Shutdown();
}

}  // namespace
}  // namespace dv
