/*
 * Drives the shared audio engine and checks the state and the call log it keeps; no sound has to
 * be heard. Music is a single track with a volume and a playing state, while effects are told
 * apart by ids. Calls are also logged with the path found through the search folders, and an
 * observer can watch them as they happen. The engine is one object for the whole process, so the
 * fixture resets it before and after each test.
 */
#include "engine/services/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

using engine::AudioCall;
using engine::AudioEngine;

namespace {

class AudioEngineTest : public testing::Test {
protected:
    void SetUp() override {
        m_savedPaths = engine::FileUtils::shared().searchPaths();
        writeFile("Sound/lobbyBg.mp3");
        writeFile("Sound/button_tap.wav");
        // The same file name in two folders lets a test see which search folder wins.
        writeFile("Other/button_tap.wav");
        // Sound comes before Other, and this order decides the path recorded for button_tap.wav.
        engine::FileUtils::shared().setSearchPaths({m_folder.file("Sound"), m_folder.file("Other")});
        audio().reset();
    }
    void TearDown() override {
        audio().reset();
        // One test lowers the limit to 3 on the shared engine, so the limit is put back for the
        // tests that follow.
        audio().setCallLogLimit(4096);
        // The observer captures a local variable of its test by reference and must not be called
        // once that test is over.
        audio().setCallObserver(nullptr);
        engine::FileUtils::shared().setSearchPaths(m_savedPaths);
    }

    static AudioEngine& audio() { return AudioEngine::shared(); }
    void writeFile(const std::string& name) {
        // The text before the first slash is the folder to create: "Sound/lobbyBg.mp3" makes
        // "Sound". Names passed in therefore need a folder part.
        engine::FileUtils::shared().createDirectory(m_folder.file(name.substr(0, name.find('/'))));
        // The content is not real audio. These tests depend only on whether the file is found.
        std::ofstream(m_folder.file(name)) << "sound";
    }

    testsupport::TempFolder m_folder{"audio"};
    std::vector<std::string> m_savedPaths;
};

TEST_F(AudioEngineTest, MusicVolumeStartsAtOneAndReadsBackExactlyWhatWasSet) {
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    // The fade of the game compares volumes for equality, so no value may be rounded.
    for (float volume : {0.7f, 0.4f, 0.0f, 0.016666668f, 0.123456789f, 1.0f}) {
        audio().setBackgroundMusicVolume(volume);
        EXPECT_EQ(audio().getBackgroundMusicVolume(), volume);
    }
}

TEST_F(AudioEngineTest, MusicVolumeIsHeldToTheUnitRangeAndIgnoresNotANumber) {
    struct Case {
        float set;
        float expected;
    } cases[] = {{1.5f, 1.0f}, {-0.25f, 0.0f}, {std::numeric_limits<float>::infinity(), 1.0f}};
    // Values outside 0 to 1 move to the nearer end, infinity included: 1.5 becomes 1 and -0.25
    // becomes 0.
    for (const Case& c : cases) {
        audio().setBackgroundMusicVolume(c.set);
        EXPECT_EQ(audio().getBackgroundMusicVolume(), c.expected) << c.set;
    }
    audio().setBackgroundMusicVolume(0.3f);
    // Comparisons with NaN are false, so range checks alone would not catch it. The call must
    // leave the earlier 0.3 in place.
    audio().setBackgroundMusicVolume(std::nanf(""));
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.3f);
}

TEST_F(AudioEngineTest, MusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "pause and resume start nothing";

    audio().setBackgroundMusicVolume(0.4f);
    audio().playBackgroundMusic("lobbyBg.mp3", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().backgroundMusicName(), "lobbyBg.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicLooping());
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.4f) << "playing keeps the volume";

    audio().pauseBackgroundMusic();
    // A paused track counts as not playing, but the engine remembers it, so resume can bring it
    // back. Stop forgets it.
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().backgroundMusicName(), "");
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "a stopped track cannot be resumed";
}

TEST_F(AudioEngineTest, OnlyATrackPlayedOnceEndsWhenThePlatformReportsItsEnd) {
    audio().playBackgroundMusic("lobbyBg.mp3", true);
    // A looping track goes on after its end is reported; only one played without loop changes to
    // not playing.
    audio().backgroundMusicDidFinish();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    // This file is not among those the fixture writes, and the track still counts as playing: the
    // state follows the calls, not the files found.
    audio().playBackgroundMusic("holidayBg.mp3", false);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().backgroundMusicDidFinish();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, EffectIdsAreNonZeroAndDistinctAndOnlyLoopedEffectsStayActive) {
    unsigned int once = audio().playEffect("button_tap.wav", false);
    unsigned int looped = audio().playEffect("button_tap.wav", true);
    unsigned int other = audio().playEffect("missing.wav", true);
    EXPECT_NE(once, 0u);
    EXPECT_NE(looped, 0u);
    EXPECT_NE(once, looped);
    EXPECT_NE(looped, other);
    // An effect played once is not tracked after the call, so its id has no state. Only looped
    // effects can be paused, resumed or stopped through their ids.
    EXPECT_EQ(audio().effectState(once), AudioEngine::EffectState::None);
    EXPECT_EQ(audio().effectState(looped), AudioEngine::EffectState::Playing);
    // The two are looped and other; the missing file counts as active too.
    EXPECT_EQ(audio().activeEffectCount(), 2u);

    audio().pauseEffect(looped);
    EXPECT_EQ(audio().effectState(looped), AudioEngine::EffectState::Paused);
    EXPECT_EQ(audio().effectState(other), AudioEngine::EffectState::Playing);
    audio().resumeEffect(looped);
    EXPECT_EQ(audio().effectState(looped), AudioEngine::EffectState::Playing);
    audio().stopEffect(looped);
    EXPECT_EQ(audio().effectState(looped), AudioEngine::EffectState::None);
    EXPECT_EQ(audio().activeEffectCount(), 1u);

    // Unknown ids, 0 among them, change nothing.
    audio().stopEffect(0);
    audio().pauseEffect(12345);
    // A stopped id stays unknown, so resuming it does not start the effect again.
    audio().resumeEffect(looped);
    EXPECT_EQ(audio().effectState(looped), AudioEngine::EffectState::None);
    EXPECT_EQ(audio().effectState(other), AudioEngine::EffectState::Playing);
}

TEST_F(AudioEngineTest, AllEffectsPauseResumeAndStopTogether) {
    unsigned int first = audio().playEffect("button_tap.wav", true);
    unsigned int second = audio().playEffect("button_tap.wav", true);
    audio().pauseAllEffects();
    EXPECT_EQ(audio().effectState(first), AudioEngine::EffectState::Paused);
    EXPECT_EQ(audio().effectState(second), AudioEngine::EffectState::Paused);
    audio().resumeAllEffects();
    EXPECT_EQ(audio().effectState(first), AudioEngine::EffectState::Playing);
    audio().stopAllEffects();
    EXPECT_EQ(audio().activeEffectCount(), 0u);
    // Stopping everything does not restart the numbering, so an old id held by a caller cannot
    // come to mean a newer effect. Only reset() starts again at 1.
    EXPECT_NE(audio().playEffect("button_tap.wav", false), second) << "ids are not handed out twice";
}

TEST_F(AudioEngineTest, CallsRecordTheFileResolvedThroughTheSearchPaths) {
    audio().preloadBackgroundMusic("lobbyBg.mp3");
    audio().playBackgroundMusic("lobbyBg.mp3", true);
    unsigned int id = audio().playEffect("button_tap.wav", false);
    audio().playEffect("missing.wav", false);
    audio().stopEffect(id);
    audio().setBackgroundMusicVolume(0.5f);
    audio().stopBackgroundMusic();

    const auto& calls = audio().calls();
    // One entry for each of the seven calls above, in the order they were made, so the indexes
    // below follow that order.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].kind, AudioCall::Kind::PreloadMusic);
    EXPECT_EQ(calls[0].path, m_folder.file("Sound/lobbyBg.mp3"));
    EXPECT_EQ(calls[1].kind, AudioCall::Kind::PlayMusic);
    EXPECT_TRUE(calls[1].loop);
    EXPECT_EQ(calls[1].path, m_folder.file("Sound/lobbyBg.mp3"));
    // The first search folder that holds the file wins.
    EXPECT_EQ(calls[2].path, m_folder.file("Sound/button_tap.wav"));
    EXPECT_EQ(calls[2].effectId, id);
    EXPECT_FALSE(calls[2].loop);
    // The name keeps the text the caller passed, whether or not a file was found for it.
    EXPECT_EQ(calls[3].name, "missing.wav");
    EXPECT_EQ(calls[3].path, "");
    EXPECT_NE(calls[3].effectId, 0u) << "a missing file still gets an id";
    EXPECT_EQ(calls[4].kind, AudioCall::Kind::StopEffect);
    // The id ties this stop to the play recorded at index 2.
    EXPECT_EQ(calls[4].effectId, id);
    EXPECT_EQ(calls[5].volume, 0.5f);
    EXPECT_EQ(calls[6].kind, AudioCall::Kind::StopMusic);
    // stopBackgroundMusic() takes no name; the entry records the track that was playing when it
    // was called.
    EXPECT_EQ(calls[6].name, "lobbyBg.mp3");
    EXPECT_STREQ(AudioEngine::kindName(calls[6].kind), "stopBackgroundMusic");
}

TEST_F(AudioEngineTest, PreloadAndUnloadOfEffects) {
    audio().preloadEffect("button_tap.wav");
    audio().preloadEffect("missing.wav");
    EXPECT_TRUE(audio().isEffectPreloaded("button_tap.wav"));
    // Preloading is remembered by name, even when no such file exists.
    EXPECT_TRUE(audio().isEffectPreloaded("missing.wav"));
    audio().unloadEffect("button_tap.wav");
    EXPECT_FALSE(audio().isEffectPreloaded("button_tap.wav"));
    EXPECT_TRUE(audio().isEffectPreloaded("missing.wav"));
    EXPECT_EQ(audio().calls().back().kind, AudioCall::Kind::UnloadEffect);
    EXPECT_EQ(audio().calls().back().path, m_folder.file("Sound/button_tap.wav"));
}

TEST_F(AudioEngineTest, TheCallLogKeepsTheMostRecentCallsAndTheObserverSeesEveryCall) {
    std::vector<unsigned int> seen;
    audio().setCallObserver([&](const AudioCall& call) {
        // The id is taken before the log is cleared, so nothing is read from the call afterwards.
        seen.push_back(call.effectId);
        audio().clearCalls(); // the observer may touch the log
    });
    audio().playEffect("button_tap.wav", false);
    audio().playEffect("button_tap.wav", false);
    EXPECT_EQ(seen, (std::vector<unsigned int>{1, 2}));
    // The log is empty even after the last call, so an entry is added before the observer runs,
    // and the engine must cope with that entry disappearing during the callback.
    EXPECT_TRUE(audio().calls().empty());

    audio().setCallObserver(nullptr);
    audio().setCallLogLimit(3);
    for (int i = 0; i < 10; ++i) {
        audio().playEffect("button_tap.wav", false);
    }
    ASSERT_EQ(audio().calls().size(), 3u);
    // Ids 1 and 2 went to the observed calls, so these ten are 3 to 12. With a limit of 3 the
    // oldest are dropped and 10, 11 and 12 remain.
    EXPECT_EQ(audio().calls().front().effectId, 10u);
    EXPECT_EQ(audio().calls().back().effectId, 12u);
}

TEST_F(AudioEngineTest, ResetGoesBackToTheStateAtStart) {
    audio().setBackgroundMusicVolume(0.2f);
    audio().playBackgroundMusic("lobbyBg.mp3", true);
    audio().playEffect("button_tap.wav", true);
    audio().preloadEffect("button_tap.wav");
    audio().reset();
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().activeEffectCount(), 0u);
    EXPECT_FALSE(audio().isEffectPreloaded("button_tap.wav"));
    EXPECT_TRUE(audio().calls().empty());
    // Numbering starts again at 1, so ids from before a reset must not be used after it.
    EXPECT_EQ(audio().playEffect("button_tap.wav", false), 1u);
}

} // namespace
