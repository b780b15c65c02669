/*
 * Exercises the audio facade against the shared sound engine under SDL's dummy driver, using mono
 * 16-bit 22050 Hz tone WAV files written into a temporary folder for each test. The fixture skips
 * a test when the engine reports no device. Its TearDown stops all effects and music, unloads both
 * tones and sets both volumes back to 1. The facade and engine are process-wide singletons, so
 * without this their state would carry into the next test. Results are read back through the
 * engine's own queries, captured stdout and the read offset of the descriptor open on a file under
 * /proc.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/extensions/SimpleAudioEngine.h"
#include "engine/platform/SoundEngine.h"
#include "tests/support/TestSupport.h"

using audio::SimpleAudioEngine;
using engine::SoundEngine;
using testsupport::TemporaryFolder;

namespace {

// Writes the low `bytes` bytes of value, least significant first: 0x1234 with 2 bytes appends 0x34
// then 0x12. Higher bytes are dropped, so a 2-byte write keeps only value & 0xFFFF.
void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// A mono 16-bit PCM WAV file of a 440 Hz tone.
std::string toneWav(int milliseconds) {
    constexpr std::uint32_t kRate = 22050;
    // Integer math in 32 bits: 2000 ms gives 22050 * 2000 / 1000 = 44100 samples and 88200 data
    // bytes, and 100 ms gives 2205 samples and 4410 bytes. The product holds for durations up to
    // about 194,000 ms.
    const std::uint32_t samples = kRate * static_cast<std::uint32_t>(milliseconds) / 1000;
    const std::uint32_t dataBytes = samples * 2;
    std::string wav = "RIFF";
    // The RIFF size counts everything after this field: the WAVE tag (4), the fmt chunk header and
    // body (8 + 16) and the data chunk header (8) make 36, and the samples follow.
    appendLittleEndian(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    appendLittleEndian(wav, 16, 4);        // format chunk size
    appendLittleEndian(wav, 1, 2);         // PCM
    appendLittleEndian(wav, 1, 2);         // one channel
    appendLittleEndian(wav, kRate, 4);     // sample rate
    appendLittleEndian(wav, kRate * 2, 4); // byte rate
    appendLittleEndian(wav, 2, 2);         // block align
    appendLittleEndian(wav, 16, 2);        // bits per sample
    wav += "data";
    appendLittleEndian(wav, dataBytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // An amplitude of 8000 keeps every sample well inside the signed 16-bit range.
        const double value = 8000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / kRate);
        // Casting through int16 and then uint16 keeps the two's-complement bit pattern, so a
        // sample of -1 is written as the bytes 0xFF 0xFF.
        appendLittleEndian(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)), 2);
    }
    return wav;
}

// How far into the file the process's descriptor open on it has read; -1
// when no descriptor is open on it.
long long readOffsetOf(const std::string& path) {
    // Each entry in /proc/self/fd is a symlink to the file it holds open. Comparing against the
    // weakly canonical path lets a path with dot segments or symlinks still match.
    const std::filesystem::path wanted = std::filesystem::weakly_canonical(path);
    std::error_code error;
    // The error_code overloads do not throw. An unreadable /proc gives an empty loop and so -1,
    // and a failed read_symlink gives an empty path, which moves on to the next entry.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        if (std::filesystem::read_symlink(entry.path(), error) != wanted) {
            continue;
        }
        std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
        std::string key;
        long long value = 0;
        // fdinfo holds 'key: value' lines. The first descriptor pointing at the file that shows a
        // 'pos:' line gives the answer.
        while (info >> key >> value) {
            if (key == "pos:") {
                return value;
            }
        }
    }
    return -1;
}

class AudioFacadeTest : public ::testing::Test {
protected:
    // Runs before this suite's fixtures are built, so the dummy driver is already in the
    // environment when they first reach the sound engine. The final 1 overwrites any driver that
    // was already set.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    void SetUp() override {
        ASSERT_TRUE(folder.valid());
        // GTEST_SKIP in SetUp skips the test body, but TearDown still runs, which is why TearDown
        // checks isReady again.
        if (!SoundEngine::sharedEngine()->isReady()) {
            GTEST_SKIP() << "no audio device, not even SDL's dummy one";
        }
        // The 2000 ms tone keeps a one-shot play going through a test's checks. The 100 ms tone is
        // for plays that should end quickly.
        folder.write("long.wav", toneWav(2000));
        folder.write("short.wav", toneWav(100));
        longSound = folder.file("long.wav");
        shortSound = folder.file("short.wav");
    }

    void TearDown() override {
        if (SoundEngine::sharedEngine()->isReady()) {
            facade->stopAllEffects();
            facade->stopBackgroundMusic();
            facade->unloadEffect(longSound.c_str());
            facade->unloadEffect(shortSound.c_str());
            facade->setBackgroundMusicVolume(1.0f);
            facade->setEffectsVolume(1.0f);
        }
    }

    // Both pointers are singletons shared by every test, so any state a test changes must be
    // undone in TearDown.
    SimpleAudioEngine* facade = SimpleAudioEngine::sharedEngine();
    SoundEngine* sound = SoundEngine::sharedEngine();
    TemporaryFolder folder;
    std::string longSound;
    std::string shortSound;
};

TEST_F(AudioFacadeTest, VolumesReachTheSoundEngineClampedToZeroToOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        float given;
        float expected;
    } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f},
                 {0.0f, 0.0f}, {nan, 1.0f},   {infinity, 1.0f}, {-infinity, 0.0f}};
    // NaN and +infinity both end at 1 and -infinity at 0. Music volume is read back through the
    // facade, but effects volume is read through the engine, to check that it reaches the engine.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        facade->setBackgroundMusicVolume(c.given);
        EXPECT_EQ(facade->getBackgroundMusicVolume(), c.expected);
        facade->setEffectsVolume(c.given);
        EXPECT_EQ(sound->getEffectsVolume(), c.expected);
    }
    EXPECT_EQ(SimpleAudioEngine::sharedEngine(), facade);
}

TEST_F(AudioFacadeTest, EffectIdsStopPauseAndResumeTheirOwnEffect) {
    // Looping keeps all three plays alive while their states are checked. Two plays of the same
    // file must still get distinct ids.
    const unsigned int a = facade->playEffect(longSound.c_str(), true);
    const unsigned int b = facade->playEffect(longSound.c_str(), true);
    const unsigned int c = facade->playEffect(shortSound.c_str(), true);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    ASSERT_NE(c, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);

    // Pausing one id must leave the others untouched, including another play of the same file.
    facade->pauseEffect(b);
    EXPECT_TRUE(sound->isEffectPlaying(a));
    EXPECT_TRUE(sound->isEffectPaused(b));
    EXPECT_TRUE(sound->isEffectPlaying(c));

    facade->resumeEffect(b);
    EXPECT_TRUE(sound->isEffectPlaying(b));

    facade->stopEffect(a);
    EXPECT_FALSE(sound->isEffectPlaying(a));
    EXPECT_FALSE(sound->isEffectPaused(a));
    EXPECT_TRUE(sound->isEffectPlaying(b));
    EXPECT_TRUE(sound->isEffectPlaying(c));

    facade->pauseAllEffects();
    EXPECT_TRUE(sound->isEffectPaused(b));
    EXPECT_TRUE(sound->isEffectPaused(c));
    facade->resumeAllEffects();
    EXPECT_TRUE(sound->isEffectPlaying(b));
    EXPECT_TRUE(sound->isEffectPlaying(c));
    facade->stopAllEffects();
    EXPECT_FALSE(sound->isEffectPlaying(b));
    EXPECT_FALSE(sound->isEffectPlaying(c));
}

TEST_F(AudioFacadeTest, AnOldIdNeverReachesALaterEffectOnTheSameChannel) {
    // After a stop frees the channel, the next play reuses it. A second id that differs from the
    // first shows that ids do not simply name the channel.
    const unsigned int first = facade->playEffect(longSound.c_str(), true);
    facade->stopEffect(first);
    // The freed channel is the first one the mixer hands out again.
    const unsigned int second = facade->playEffect(longSound.c_str(), true);
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);

    // Commands on the stale id must be ignored. If they reached the shared channel, second would
    // be paused and then stopped.
    facade->pauseEffect(first);
    facade->stopEffect(first);
    EXPECT_TRUE(sound->isEffectPlaying(second));
}

TEST_F(AudioFacadeTest, UnloadingAnEffectStopsItsPlays) {
    // The preload puts the file in the effect cache, so the unload below acts on a loaded entry
    // that also has a live play.
    facade->preloadEffect(longSound.c_str());
    const unsigned int id = facade->playEffect(longSound.c_str(), true);
    ASSERT_TRUE(sound->isEffectPlaying(id));
    facade->unloadEffect(longSound.c_str());
    EXPECT_FALSE(sound->isEffectPlaying(id));
    // It loads again on the next play.
    EXPECT_TRUE(sound->isEffectPlaying(facade->playEffect(longSound.c_str(), false)));
}

// A burst of effects faster than they end (a headless run's frames) fills
// every voice: the effects past them are dropped without a line each, and
// the voices that play go on.
TEST_F(AudioFacadeTest, EffectsBeyondTheBusyChannelsAreDroppedQuietly) {
    // Starts looping long tones until playEffect returns 0, which means every channel is busy. The
    // cap of 1000 ends the test if no limit is ever reached.
    std::vector<unsigned int> playing;
    for (unsigned int id = facade->playEffect(longSound.c_str(), true); id != 0;
         id = facade->playEffect(longSound.c_str(), true)) {
        playing.push_back(id);
        ASSERT_LT(playing.size(), 1000u) << "a mixer without a last channel";
    }
    ASSERT_FALSE(playing.empty());
    // Stdout is captured for the refused plays. None may print 'cannot play effect', and all 40
    // together may print at most one line.
    testing::internal::CaptureStdout();
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(facade->playEffect(shortSound.c_str(), false), 0u);
    }
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.find("cannot play effect"), std::string::npos) << log;
    EXPECT_LE(std::count(log.begin(), log.end(), '\n'), 1) << log;
    // The first and last voices started must survive the refused burst.
    EXPECT_TRUE(sound->isEffectPlaying(playing.front()));
    EXPECT_TRUE(sound->isEffectPlaying(playing.back()));
    // A freed voice takes the next effect.
    facade->stopEffect(playing.front());
    EXPECT_NE(facade->playEffect(shortSound.c_str(), false), 0u);
}

TEST_F(AudioFacadeTest, MissingFilesPlayNothing) {
    const std::string missing = folder.file("missing.wav");
    // A path that does not exist and a null pointer both give id 0. Music from a missing file
    // leaves nothing playing.
    EXPECT_EQ(facade->playEffect(missing.c_str(), false), 0u);
    EXPECT_EQ(facade->playEffect(nullptr, false), 0u);
    facade->playBackgroundMusic(missing.c_str(), true);
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());
}

// A sound file past the limit is refused unread, with a line saying why: a
// huge download must not hold the start on the main thread.
TEST_F(AudioFacadeTest, SoundFilesPastTheLimitAreRefusedUnread) {
    struct SizeCase {
        const char* name;
        long long size;
        bool music;
        bool plays;
    };
    // Each limit is tried at exactly its size, which must play, and one byte over, which must be
    // refused.
    const SizeCase cases[] = {
        {"effect-at-limit.wav", SoundEngine::kMaxEffectFileBytes, false, true},
        {"effect-past-limit.wav", SoundEngine::kMaxEffectFileBytes + 1, false, false},
        {"music-at-limit.wav", SoundEngine::kMaxMusicFileBytes, true, true},
        {"music-past-limit.wav", SoundEngine::kMaxMusicFileBytes + 1, true, false},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A short tone, then zeros the header does not count (a sparse file).
        const std::string path = folder.write(c.name, toneWav(100));
        // Only the size on disk differs between cases. The header still describes the 100 ms tone,
        // so an at-limit file decodes and plays like the short tone.
        std::filesystem::resize_file(path, static_cast<std::uintmax_t>(c.size));
        testing::internal::CaptureStdout();
        bool played = false;
        if (c.music) {
            facade->playBackgroundMusic(path.c_str(), true);
            played = facade->isBackgroundMusicPlaying();
            facade->stopBackgroundMusic();
        } else {
            played = facade->playEffect(path.c_str(), false) != 0u;
            facade->unloadEffect(path.c_str());
        }
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(played, c.plays) << log;
        EXPECT_EQ(log.find("more than the"), c.plays ? std::string::npos : log.find("more than the")) << log;
        if (!c.plays) {
            // A refusal must quote the file's size as a number followed by ' bytes', for example
            // the effect limit plus one.
            EXPECT_NE(log.find(std::to_string(c.size) + " bytes"), std::string::npos) << log;
        }
    }
}

TEST_F(AudioFacadeTest, MusicStateFollowsPlayPauseResumeAndStop) {
    facade->preloadBackgroundMusic(longSound.c_str());
    // A preload alone does not count as playing.
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());
    facade->playBackgroundMusic(longSound.c_str(), true);
    EXPECT_TRUE(facade->isBackgroundMusicPlaying());
    facade->pauseBackgroundMusic();
    // Paused music reports not playing, so this query reflects active playback, not a loaded
    // track.
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());
    facade->resumeBackgroundMusic();
    EXPECT_TRUE(facade->isBackgroundMusicPlaying());
    facade->stopBackgroundMusic();
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());
}

// The dummy driver is what tests and headless runs get: music there is
// loaded, so it fails as anywhere, but no more of its file is read for a
// mixer nobody hears.
TEST_F(AudioFacadeTest, MusicNobodyHearsIsNeverDecoded) {
    facade->playBackgroundMusic(longSound.c_str(), true);
    ASSERT_TRUE(facade->isBackgroundMusicPlaying());
    // The offset just after play starts is the baseline. Any later increase would mean the mixer
    // is pulling data from the file.
    const long long loaded = readOffsetOf(longSound);
    ASSERT_GE(loaded, 0) << "the music file is not held open";
    // Long enough for the mixer to ask for a dozen buffers of it.
    const auto start = std::chrono::steady_clock::now();
    // Polls every 10 ms for up to 300 ms and leaves early only if the offset moves, which the
    // check after the loop then reports.
    while (readOffsetOf(longSound) == loaded &&
           std::chrono::steady_clock::now() - start < std::chrono::milliseconds(300)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(readOffsetOf(longSound), loaded);
    // The music still counts as playing even though nothing more of it is read.
    EXPECT_TRUE(facade->isBackgroundMusicPlaying());
}

// A game preloads every effect at start-up; decoding them there for the
// dummy driver only made the start dearer. What plays is read when it plays.
TEST_F(AudioFacadeTest, APreloadNobodyHearsReadsNothing) {
    const std::string path = folder.write("preloaded.wav", toneWav(100));
    facade->preloadEffect(path.c_str());
    // With the file deleted after the preload, a play from memory would succeed if the preload had
    // decoded it. A 0 id shows the file is read at play time, and rewriting it lets the next play
    // succeed.
    std::filesystem::remove(path);
    EXPECT_EQ(facade->playEffect(path.c_str(), false), 0u) << "the preload decoded the file";
    folder.write("preloaded.wav", toneWav(100));
    EXPECT_NE(facade->playEffect(path.c_str(), false), 0u);
    facade->unloadEffect(path.c_str());
}

TEST_F(AudioFacadeTest, MusicPlayedOnceEndsByItselfAndLoopedMusicGoesOn) {
    // Unlooped 100 ms music must stop on its own. The 60 s deadline only bounds a hang, which the
    // check after the loop reports.
    facade->playBackgroundMusic(shortSound.c_str(), false);
    EXPECT_TRUE(facade->isBackgroundMusicPlaying());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (facade->isBackgroundMusicPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());

    // Looped, the same tone must still be playing after 400 ms, four times its length.
    facade->playBackgroundMusic(shortSound.c_str(), true);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(facade->isBackgroundMusicPlaying());
}

}  // namespace
