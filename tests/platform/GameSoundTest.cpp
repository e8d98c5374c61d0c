// The game's music and effects over the headless audio engine: the file tables, the plays
// and their switches, and the cross-fade stepped frame by frame.
#include "platform/GameSound.h"
#include "engine/base/FileUtils.h"
#include "engine/base/String.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/services/AudioEngine.h"
#include "model/AppSetting.h"
#include "model/DataSource.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

using engine::AudioCall;
using engine::AudioEngine;

namespace {

// Two files serve three music values, since 1 and 2 both name the lobby piece.
const char* const kMusicFiles[] = {"lobbyBg.mp3", "holidayBg.mp3"};
// The order is that of the effect values, which start at 1: the table test reads entry value - 1,
// so effect 12 must be "level_up.wav" at index 11. A new effect has to be placed by its value, and
// the bounds 22 and 23 in the tests move with it.
const char* const kEffectFiles[] = {
    "button_tap.wav",          "reels_stopspin.wav",       "reels_spin.wav",        "symbol_wild.wav",
    "symbol_bonus.wav",        "symbol_scatter.wav",       "big_win.mp3",           "mega_win.mp3",
    "super_win.mp3",           "5_of_a_kind.mp3",          "big_win_coins.wav",     "level_up.wav",
    "minigame_reward_bad.wav", "minigame_reward_good.wav", "coins_fly.wav",         "coins.wav",
    "awesome_win.wav",         "jackpot_win.wav",          "coins_across_high.wav", "coins_across_low.wav",
    "reels_extraSpin.wav",     "reels_bonus.wav",
};

// A step that binary floats hold exactly, so every volume of a fade is exact too.
const float kStep = 0.125f;

// The music as the engine has it after one frame.
struct Frame {
    float volume;
    std::string music;
    // Read after the frame has run, so the frame that completes a fade already shows false.
    bool fading;
    // The volumes are compared without tolerance. That works because the steps are eighths, and a
    // target such as 0.7f is reached by being set to it, not by adding up to it.
    bool operator==(const Frame& other) const {
        return volume == other.volume && music == other.music && fading == other.fading;
    }
};

// The test library finds this function through the namespace of Frame, so it has to stay beside
// the type; without it a failure would show raw bytes.
void PrintTo(const Frame& frame, std::ostream* out) {
    *out << "{" << frame.volume << ", \"" << frame.music << "\", " << (frame.fading ? "fading" : "idle")
         << "}";
}

class GameSoundTest : public testing::Test {
protected:
    void SetUp() override {
        // Taken before the test folder is added, so TearDown can put back exactly the paths that
        // were there.
        m_savedPaths = engine::FileUtils::shared().searchPaths();
        engine::FileUtils::shared().createDirectory(m_folder.file("Sound"));
        for (const char* name : kMusicFiles) {
            // Opening the stream is enough to create an empty file; the headless engine needs the
            // files to be found, not their contents.
            std::ofstream(m_folder.file("Sound/") + name);
        }
        for (const char* name : kEffectFiles) {
            std::ofstream(m_folder.file("Sound/") + name);
        }
        engine::FileUtils::shared().addSearchPath(m_folder.file("Sound"), true);
        settings()->setIsBackgroundSoundOn(true);
        settings()->setIsEffectSoundOn(true);
        engine::Director::shared().reset();
        // GameSound is shared by all tests and remembers its music, so it is stopped to make it
        // forget. The audio engine is reset after that, which also wipes the recorded stop, and
        // each test begins with an empty list of calls.
        sound()->stopBackground();
        audio().reset();
    }
    void TearDown() override {
        sound()->stopBackground();
        engine::Director::shared().reset();
        audio().reset();
        // The settings belong to the shared DataSource and outlive the test, so a switch turned
        // off by one test must not reach the next.
        settings()->setIsBackgroundSoundOn(true);
        settings()->setIsEffectSoundOn(true);
        // The temporary folder is destroyed with the fixture object after this, so no search path
        // may still point into it.
        engine::FileUtils::shared().setSearchPaths(m_savedPaths);
    }

    static GameSound* sound() { return GameSound::sharedGameSound(); }
    static AudioEngine& audio() { return AudioEngine::shared(); }
    static AppSetting* settings() { return DataSource::sharedDataSource()->getAppSetting(); }
    // A fade counts as running for as long as GameSound has its update scheduled; the tests have
    // no other sign of it.
    static bool fading() { return engine::Director::shared().getScheduler()->isUpdateScheduled(sound()); }

    // Returns copies, so the result stays valid after the recorded calls are cleared.
    static std::vector<AudioCall> callsOf(AudioCall::Kind kind) {
        std::vector<AudioCall> found;
        for (const AudioCall& call : audio().calls()) {
            if (call.kind == kind) {
                found.push_back(call);
            }
        }
        return found;
    }
    // Music playing at a volume, with nothing recorded yet.
    static void playAt(SoundBackground background, float volume) {
        sound()->playBackground(background, true);
        // The volume goes straight to the engine, after the music has started. The calls are
        // cleared last, so neither the play nor this volume is counted by the test.
        audio().setBackgroundMusicVolume(volume);
        audio().clearCalls();
    }
    static std::vector<Frame> stepFrames(int count, float dt = kStep) {
        std::vector<Frame> frames;
        for (int i = 0; i < count; ++i) {
            // The state is read after each single frame rather than at the end, so a value held
            // for one frame too many or too few shows up at its place in the list.
            engine::Director::shared().stepFrame(dt);
            frames.push_back({audio().getBackgroundMusicVolume(), audio().backgroundMusicName(), fading()});
        }
        return frames;
    }
    static void expectFrames(const std::vector<Frame>& actual, const std::vector<Frame>& expected) {
        // Leaves before the loop when the lengths differ, so the index cannot run past the shorter
        // list.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i], expected[i]) << "frame " << i + 1;
        }
    }
    std::string soundFile(const char* name) const { return m_folder.file("Sound/") + name; }

    testsupport::TempFolder m_folder{"sound"};
    std::vector<std::string> m_savedPaths;
};

// Gives a missing file the text "(null)", so the table below can hold it beside the real names
// without a separate check for null.
std::string text(engine::String* file) {
    return file ? file->getString() : std::string("(null)");
}

// Files ---------------------------------------------------------------------------------------

TEST_F(GameSoundTest, EveryValueNamesItsFileAndOthersHaveNone) {
    struct Case {
        int value;
        const char* file;
    } backgrounds[] = {{0, "(null)"},        {1, "lobbyBg.mp3"}, {2, "lobbyBg.mp3"},
                       {3, "holidayBg.mp3"}, {4, "(null)"},      {-1, "(null)"}};
    for (const Case& c : backgrounds) {
        EXPECT_EQ(text(sound()->fileWithSoundBackground(static_cast<SoundBackground>(c.value))), c.file)
            << "music " << c.value;
    }
    // Covers the whole table, while the loop after it takes values from both sides of it: 0 and 23
    // are the nearest ones without a file.
    for (int value = 1; value <= 22; ++value) {
        EXPECT_EQ(text(sound()->fileWithSoundEffect(static_cast<SoundEffect>(value))),
                  kEffectFiles[value - 1])
            << "effect " << value;
    }
    for (int value : {0, 23, -1, 1000}) {
        EXPECT_EQ(sound()->fileWithSoundEffect(static_cast<SoundEffect>(value)), nullptr)
            << "effect " << value;
    }
}

TEST_F(GameSoundTest, PlaysFindTheirFilesThroughTheSearchPaths) {
    sound()->playBackground(kSoundBackgroundHoliday, true);
    sound()->playEffect(kSoundEffectFiveOfAKind, false);
    // The full paths are compared, not the names, which proves that each bare file name was looked
    // up and found in the test's own folder.
    ASSERT_EQ(audio().calls().size(), 2u);
    EXPECT_EQ(audio().calls()[0].path, soundFile("holidayBg.mp3"));
    EXPECT_EQ(audio().calls()[1].path, soundFile("5_of_a_kind.mp3"));
}

TEST_F(GameSoundTest, PreloadAndUnloadIgnoreTheSwitchesAndValuesWithoutFile) {
    settings()->setIsBackgroundSoundOn(false);
    settings()->setIsEffectSoundOn(false);
    // With both switches off, a play would do nothing, yet loading ahead must still reach the
    // engine so that the sound is ready if the switch is turned on later.
    sound()->preloadBackground(kSoundBackgroundLobby);
    sound()->preloadEffect(kSoundEffectLevelUp);
    EXPECT_TRUE(audio().isEffectPreloaded("level_up.wav"));
    ASSERT_EQ(callsOf(AudioCall::Kind::PreloadMusic).size(), 1u);
    EXPECT_EQ(callsOf(AudioCall::Kind::PreloadMusic)[0].path, soundFile("lobbyBg.mp3"));
    sound()->unloadEffect(kSoundEffectLevelUp);
    EXPECT_FALSE(audio().isEffectPreloaded("level_up.wav"));

    audio().clearCalls();
    // Values without a file must be dropped before the engine is called, so nothing at all may be
    // recorded, for preloading as for unloading.
    sound()->preloadBackground(kSoundBackgroundNone);
    sound()->preloadEffect(static_cast<SoundEffect>(0));
    sound()->unloadEffect(static_cast<SoundEffect>(23));
    EXPECT_TRUE(audio().calls().empty());
}

// Music ---------------------------------------------------------------------------------------

TEST_F(GameSoundTest, PlayingTheCurrentMusicAgainDoesNotRestartItAndTheVolumeIsLeftAlone) {
    audio().setBackgroundMusicVolume(0.3f);
    audio().clearCalls();
    sound()->playBackground(kSoundBackgroundLobby, true);
    sound()->playBackground(kSoundBackgroundLobby, true);
    // Even a different loop argument does not count as a change: the piece is the same, so it
    // keeps playing looped and the single recorded call is the first one.
    sound()->playBackground(kSoundBackgroundLobby, false);

    ASSERT_EQ(audio().calls().size(), 1u);
    EXPECT_EQ(audio().calls()[0].kind, AudioCall::Kind::PlayMusic);
    EXPECT_EQ(audio().calls()[0].name, "lobbyBg.mp3");
    EXPECT_TRUE(audio().calls()[0].loop);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.3f);

    sound()->playBackground(kSoundBackgroundHoliday, false);
    EXPECT_EQ(audio().backgroundMusicName(), "holidayBg.mp3");
    EXPECT_FALSE(audio().isBackgroundMusicLooping());
}

TEST_F(GameSoundTest, NoneStopsTheMusicEvenWithTheSwitchOff) {
    sound()->playBackground(kSoundBackgroundLobby, true);
    settings()->setIsBackgroundSoundOn(false);
    // None is handled before the switch is looked at; otherwise music started earlier could not be
    // stopped once the switch is off.
    sound()->playBackground(kSoundBackgroundNone, true);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(callsOf(AudioCall::Kind::StopMusic).size(), 1u);

    // The current music was forgotten: the same piece starts again.
    settings()->setIsBackgroundSoundOn(true);
    sound()->playBackground(kSoundBackgroundLobby, true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(GameSoundTest, MusicWithoutFileKeepsTheCurrentMusicButIsRememberedAsLooped) {
    sound()->playBackground(kSoundBackgroundLobby, true);
    audio().clearCalls();
    // Two things part here: the lobby stays the current music, while value 7 takes its place as
    // the piece to resume.
    sound()->playBackground(static_cast<SoundBackground>(7), true);
    EXPECT_TRUE(audio().calls().empty());
    EXPECT_EQ(audio().backgroundMusicName(), "lobbyBg.mp3");

    // A request for the current music ends early and does not change the remembered piece. Had it
    // stored the lobby again, the resume below would start it.
    sound()->playBackground(kSoundBackgroundLobby, true);
    EXPECT_TRUE(audio().calls().empty()) << "the lobby is still the current music";

    // The remembered piece has no file, so nothing can be resumed.
    audio().pauseBackgroundMusic();
    audio().clearCalls();
    sound()->playLastBackgroundSound();
    EXPECT_TRUE(audio().calls().empty());
}

TEST_F(GameSoundTest, LastLoopedMusicStartsAgainOnlyWhenNoMusicPlaysAndTheSwitchIsOn) {
    sound()->playBackground(kSoundBackgroundHoliday, true);
    audio().clearCalls();
    sound()->playLastBackgroundSound();
    EXPECT_TRUE(audio().calls().empty()) << "music still plays";

    // Paused music counts as not playing, which is how the tests open the way for a resume without
    // ending the piece.
    audio().pauseBackgroundMusic();
    settings()->setIsBackgroundSoundOn(false);
    audio().clearCalls();
    sound()->playLastBackgroundSound();
    EXPECT_TRUE(audio().calls().empty()) << "switch off";

    settings()->setIsBackgroundSoundOn(true);
    sound()->playLastBackgroundSound();
    // The piece is started by a new play call, not by resuming the paused one, although it is
    // still the current music.
    ASSERT_EQ(callsOf(AudioCall::Kind::PlayMusic).size(), 1u);
    EXPECT_EQ(audio().backgroundMusicName(), "holidayBg.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicLooping());
}

TEST_F(GameSoundTest, MusicPlayedOnceOrStoppedIsNotResumed) {
    sound()->playBackground(kSoundBackgroundLobby, true);
    // A piece played once also clears the remembered one. If the looped lobby were still kept, it
    // would come back when the holiday music has finished.
    sound()->playBackground(kSoundBackgroundHoliday, false);
    audio().backgroundMusicDidFinish();
    audio().clearCalls();
    sound()->playLastBackgroundSound();
    EXPECT_TRUE(audio().calls().empty()) << "played once";

    sound()->playBackground(kSoundBackgroundLobby, true);
    sound()->stopBackground();
    audio().clearCalls();
    sound()->playLastBackgroundSound();
    EXPECT_TRUE(audio().calls().empty()) << "stopped";
}

TEST_F(GameSoundTest, MusicSwitchIsReadAtEachPlayAndStopsNothing) {
    settings()->setIsBackgroundSoundOn(false);
    sound()->playBackground(kSoundBackgroundLobby, true);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    settings()->setIsBackgroundSoundOn(true);
    // A play refused by the switch must not be stored as the current music; otherwise this second
    // request would be taken for a repeat and stay silent.
    sound()->playBackground(kSoundBackgroundLobby, true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    settings()->setIsBackgroundSoundOn(false);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // The pause works with the switch off, but the resume is held back by it. Once the switch is
    // on again, the same paused music can go on.
    sound()->pauseBackgroundMusic();
    sound()->resumeBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "no resume while the switch is off";
    settings()->setIsBackgroundSoundOn(true);
    sound()->resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    sound()->setBackgroundVolume(0.25f);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.25f);
}

// Effects -------------------------------------------------------------------------------------

TEST_F(GameSoundTest, EffectsPlayWithAnIdWhileTheSwitchIsOn) {
    // An id of 0 means that nothing was played, so a real play must give another number; that
    // number is what stopEffect needs later.
    unsigned int looped = sound()->playEffect(kSoundEffectReelsSpin, true);
    ASSERT_NE(looped, 0u);
    EXPECT_EQ(audio().effectState(looped), AudioEngine::EffectState::Playing);
    EXPECT_NE(sound()->playEffect(kSoundEffectButtonTap, false), 0u);
    ASSERT_EQ(callsOf(AudioCall::Kind::PlayEffect).size(), 2u);
    EXPECT_TRUE(callsOf(AudioCall::Kind::PlayEffect)[0].loop);
    EXPECT_FALSE(callsOf(AudioCall::Kind::PlayEffect)[1].loop);

    settings()->setIsEffectSoundOn(false);
    EXPECT_EQ(sound()->playEffect(kSoundEffectButtonTap, false), 0u);
    EXPECT_EQ(audio().effectState(looped), AudioEngine::EffectState::Playing) << "a switch stops nothing";
    // Stopping does not depend on the switch, so a looped effect can still be ended after the
    // player has turned effects off.
    sound()->stopEffect(looped);
    EXPECT_EQ(audio().effectState(looped), AudioEngine::EffectState::None);

    settings()->setIsEffectSoundOn(true);
    EXPECT_EQ(sound()->playEffect(static_cast<SoundEffect>(0), false), 0u);
    EXPECT_EQ(sound()->playEffect(static_cast<SoundEffect>(23), true), 0u);
    // The calls were never cleared in this test, so the count is still that of the two plays at
    // its start; the three refused ones never reached the engine.
    EXPECT_EQ(callsOf(AudioCall::Kind::PlayEffect).size(), 2u) << "nothing more was played";
    EXPECT_NE(sound()->playEffect(kSoundEffectReelsBonus, false), 0u);
}

// Cross-fade ----------------------------------------------------------------------------------

TEST_F(GameSoundTest, FadeToOtherMusicFadesOutStartsItLoopedAtZeroAndRaisesIt) {
    playAt(kSoundBackgroundLobby, 1.0f);
    sound()->fadeToBackground(kSoundBackgroundHoliday, 0.7f);
    EXPECT_TRUE(fading());
    EXPECT_TRUE(audio().calls().empty()) << "nothing happens before the first frame";

    const std::string lobby = "lobbyBg.mp3";
    const std::string holiday = "holidayBg.mp3";
    // The volume moves by the length of the frame, a full scale in one second. From 1.0 it takes
    // eight steps of 0.125 to reach 0, the ninth frame only changes the music, and the rise ends
    // on the fifteenth, where 0.625 + 0.125 = 0.75 is cut to 0.7.
    expectFrames(stepFrames(16), {
                                     {0.875f, lobby, true},
                                     {0.75f, lobby, true},
                                     {0.625f, lobby, true},
                                     {0.5f, lobby, true},
                                     {0.375f, lobby, true},
                                     {0.25f, lobby, true},
                                     {0.125f, lobby, true},
                                     {0.0f, lobby, true},
                                     {0.0f, holiday, true}, // starts the frame after reaching 0
                                     {0.125f, holiday, true},
                                     {0.25f, holiday, true},
                                     {0.375f, holiday, true},
                                     {0.5f, holiday, true},
                                     {0.625f, holiday, true},
                                     {0.7f, holiday, false}, // held to the target, then unscheduled
                                     {0.7f, holiday, false},
                                 });
    std::vector<AudioCall> plays = callsOf(AudioCall::Kind::PlayMusic);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);
    // Eight steps down and six up make 14. The frame that starts the holiday music sets no volume,
    // and neither does the one after the fade.
    EXPECT_EQ(callsOf(AudioCall::Kind::SetMusicVolume).size(), 14u) << "no volume set once the fade ended";

    // The faded-to music is remembered as looped.
    audio().pauseBackgroundMusic();
    sound()->playLastBackgroundSound();
    EXPECT_EQ(audio().backgroundMusicName(), holiday);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(GameSoundTest, FadeAtTheFrameRateTakesAboutOneSecondEachWay) {
    playAt(kSoundBackgroundLobby, 1.0f);
    sound()->fadeToBackground(kSoundBackgroundHoliday, 1.0f);
    int started = 0;
    int ended = 0;
    // The limit keeps a fade that never ends from hanging the test; "ended" then stays 0 and the
    // checks below fail.
    for (int frame = 1; frame <= 200 && !ended; ++frame) {
        stepFrames(1, 1.0f / 60.0f);
        if (!started && audio().backgroundMusicName() == "holidayBg.mp3") {
            started = frame;
        }
        if (!fading()) {
            ended = frame;
        }
    }
    // One sixtieth has no exact binary form, so the sum of 60 steps may fall just short of the
    // full scale and need one more. With the extra frame that starts the music, this gives 60 to
    // 62 frames for the way out and 59 to 61 for the rise.
    EXPECT_GE(started, 60);
    EXPECT_LE(started, 62);
    EXPECT_GE(ended - started, 59);
    EXPECT_LE(ended - started, 61);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
}

TEST_F(GameSoundTest, FadeToTheCurrentMusicOnlyMovesItsVolume) {
    const std::string lobby = "lobbyBg.mp3";
    playAt(kSoundBackgroundLobby, 1.0f);
    sound()->fadeToBackground(kSoundBackgroundLobby, 0.5f);
    // With the same music there is no way down to 0 and no new start: the volume goes straight to
    // its target, here in four frames, and the fade ends in the frame that reaches it.
    expectFrames(stepFrames(5), {
                                    {0.875f, lobby, true},
                                    {0.75f, lobby, true},
                                    {0.625f, lobby, true},
                                    {0.5f, lobby, false},
                                    {0.5f, lobby, false},
                                });
    sound()->fadeToBackground(kSoundBackgroundLobby, 0.75f);
    expectFrames(stepFrames(2), {{0.625f, lobby, true}, {0.75f, lobby, false}});
    EXPECT_TRUE(callsOf(AudioCall::Kind::PlayMusic).empty());

    audio().clearCalls();
    sound()->fadeToBackground(kSoundBackgroundLobby, 0.75f);
    // No update is scheduled when the music and its volume already match and no other fade is
    // running.
    EXPECT_FALSE(fading()) << "already there";
    stepFrames(1);
    EXPECT_TRUE(audio().calls().empty());
}

TEST_F(GameSoundTest, FadeToNoneFadesOutThenStopsAndForgetsTheMusic) {
    playAt(kSoundBackgroundLobby, 0.25f);
    sound()->fadeToBackground(kSoundBackgroundNone, 1.0f);
    // The requested volume of 1.0 plays no part, as no music follows. Two frames bring 0.25 down
    // to 0, the third stops the music, and the engine's volume is left at 0.
    expectFrames(stepFrames(4), {
                                    {0.125f, "lobbyBg.mp3", true},
                                    {0.0f, "lobbyBg.mp3", true},
                                    {0.0f, "", false},
                                    {0.0f, "", false},
                                });
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    sound()->playLastBackgroundSound();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    sound()->playBackground(kSoundBackgroundLobby, true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying()) << "no current music is left";
}

TEST_F(GameSoundTest, StopDuringAFadeEndsItAtOnce) {
    playAt(kSoundBackgroundLobby, 1.0f);
    sound()->fadeToBackground(kSoundBackgroundHoliday, 1.0f);
    // Three frames leave the volume at 0.625, in the middle of the way out. The 20 frames stepped
    // after the stop are more than the rest of the fade would need, so a leftover update would be
    // noticed.
    stepFrames(3);
    sound()->stopBackground();
    EXPECT_FALSE(fading());
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().clearCalls();
    stepFrames(20);
    EXPECT_TRUE(audio().calls().empty());
    // Neither the old music nor the one the fade was heading for may be remembered after the stop.
    sound()->playLastBackgroundSound();
    EXPECT_TRUE(audio().calls().empty());
}

TEST_F(GameSoundTest, FadeWaitsAtZeroWhileTheSwitchIsOffAndEndsOnceItIsOn) {
    const std::string lobby = "lobbyBg.mp3";
    const std::string holiday = "holidayBg.mp3";
    playAt(kSoundBackgroundLobby, 0.25f);
    settings()->setIsBackgroundSoundOn(false);
    sound()->fadeToBackground(kSoundBackgroundHoliday, 0.25f);
    // The old piece is not stopped by the fade; it waits, silent.
    expectFrames(stepFrames(5), {
                                    {0.125f, lobby, true},
                                    {0.0f, lobby, true},
                                    {0.0f, lobby, true},
                                    {0.0f, lobby, true},
                                    {0.0f, lobby, true},
                                });
    settings()->setIsBackgroundSoundOn(true);
    expectFrames(stepFrames(3), {{0.0f, holiday, true}, {0.125f, holiday, true}, {0.25f, holiday, false}});
}

TEST_F(GameSoundTest, FadeToMusicWithoutFileWaitsUntilAnotherFadeReplacesIt) {
    const std::string lobby = "lobbyBg.mp3";
    playAt(kSoundBackgroundLobby, 0.125f);
    // Value 9 has no file, so its music can never start and the fade would wait at 0 for good. The
    // lobby is still the current music, which is why the next fade raises it without a new play
    // call.
    sound()->fadeToBackground(static_cast<SoundBackground>(9), 0.5f);
    expectFrames(stepFrames(3), {{0.0f, lobby, true}, {0.0f, lobby, true}, {0.0f, lobby, true}});
    sound()->fadeToBackground(kSoundBackgroundLobby, 0.25f);
    expectFrames(stepFrames(2), {{0.125f, lobby, true}, {0.25f, lobby, false}});
    EXPECT_TRUE(callsOf(AudioCall::Kind::PlayMusic).empty());
}

// A fade asked while another runs heads for the newly asked music and volume, even when that
// music plays at exactly that volume at the moment it is asked.
TEST_F(GameSoundTest, NewFadeReplacesARunningOne) {
    const std::string lobby = "lobbyBg.mp3";
    const std::string holiday = "holidayBg.mp3";

    // Back to the lobby before the first frame of a fade away from it.
    playAt(kSoundBackgroundLobby, 0.75f);
    sound()->fadeToBackground(kSoundBackgroundHoliday, 0.5f);
    // Music and volume already match the request, but it must not be skipped as it is when no fade
    // runs: the fade to the holiday music would then carry on. It takes over, and its first frame
    // finds nothing left to do.
    sound()->fadeToBackground(kSoundBackgroundLobby, 0.75f);
    expectFrames(stepFrames(2), {{0.75f, lobby, false}, {0.75f, lobby, false}});

    // Halfway through a fade of the volume, to where the volume is now.
    sound()->fadeToBackground(kSoundBackgroundLobby, 0.25f);
    // Two steps take 0.75 to 0.5, exactly the volume asked for next.
    stepFrames(2);
    sound()->fadeToBackground(kSoundBackgroundLobby, 0.5f);
    expectFrames(stepFrames(2), {{0.5f, lobby, false}, {0.5f, lobby, false}});

    // Halfway out of the lobby: back up to it.
    sound()->fadeToBackground(kSoundBackgroundHoliday, 0.5f);
    // The way out has reached 0.25 with the lobby still current, so the new fade turns round there
    // instead of going down to 0 first.
    stepFrames(2);
    sound()->fadeToBackground(kSoundBackgroundLobby, 0.5f);
    expectFrames(stepFrames(3), {{0.375f, lobby, true}, {0.5f, lobby, false}, {0.5f, lobby, false}});
    EXPECT_TRUE(callsOf(AudioCall::Kind::PlayMusic).empty());

    // While the holiday music rises: it falls again and the lobby follows.
    sound()->fadeToBackground(kSoundBackgroundHoliday, 0.5f);
    // Four frames bring 0.5 down to 0, the fifth starts the holiday music and the sixth raises it
    // to 0.125, as the two ASSERTs confirm before the next fade is asked for.
    stepFrames(6);
    ASSERT_EQ(audio().backgroundMusicName(), holiday);
    ASSERT_EQ(audio().getBackgroundMusicVolume(), 0.125f);
    sound()->fadeToBackground(kSoundBackgroundLobby, 0.25f);
    expectFrames(stepFrames(4), {
                                    {0.0f, holiday, true},
                                    {0.0f, lobby, true},
                                    {0.125f, lobby, true},
                                    {0.25f, lobby, false},
                                });
}

TEST_F(GameSoundTest, FadeVolumeIsHeldToTheEngineScale) {
    playAt(kSoundBackgroundLobby, 0.875f);
    sound()->fadeToBackground(kSoundBackgroundLobby, 1.5f);
    // The target of 1.5 is held to 1.0, so a single step from 0.875 completes the fade. In the
    // same way -1.0 is held to 0, which eight steps from 1.0 reach exactly.
    expectFrames(stepFrames(2), {{1.0f, "lobbyBg.mp3", false}, {1.0f, "lobbyBg.mp3", false}});
    sound()->fadeToBackground(kSoundBackgroundLobby, -1.0f);
    stepFrames(8);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FALSE(fading());
}

} // namespace
