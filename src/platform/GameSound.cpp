/*
 * Plays the game's music and effects through the audio engine, subject to the music and effects
 * switches. Sounds are named by enum values that map to files, and a value without a file is
 * silently skipped. A music change can be immediate or faded: fadeToBackground stores the target
 * and schedules update, which lowers the old music to 0, starts the new one and moves to the
 * target volume. The current and the last looping background are shared by all these paths.
 */
#include "platform/GameSound.h"

#include "kit/SharedInstance.h"

#include "engine/base/String.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/services/AudioEngine.h"

#include <algorithm>

namespace {

const char* const kLobbyMusicFile = "lobbyBg.mp3";

// Ordered as the SoundEffect values from kSoundEffectButtonTap on: the first file is that effect
// and the next value takes the second. A new effect needs its file at the matching place.
const char* const kEffectFiles[] = {
    "button_tap.wav",          "reels_stopspin.wav",       "reels_spin.wav",        "symbol_wild.wav",
    "symbol_bonus.wav",        "symbol_scatter.wav",       "big_win.mp3",           "mega_win.mp3",
    "super_win.mp3",           "5_of_a_kind.mp3",          "big_win_coins.wav",     "level_up.wav",
    "minigame_reward_bad.wav", "minigame_reward_good.wav", "coins_fly.wav",         "coins.wav",
    "awesome_win.wav",         "jackpot_win.wav",          "coins_across_high.wav", "coins_across_low.wav",
    "reels_extraSpin.wav",     "reels_bonus.wav",
};

const char* backgroundFile(SoundBackground background) {
    switch (background) {
    // Both backgrounds share one file but stay different values, so going from one to the other
    // still counts as a change of music.
    case kSoundBackgroundLobby:
    case kSoundBackgroundGame:
        return kLobbyMusicFile;
    case kSoundBackgroundHoliday:
        return "holidayBg.mp3";
    default:
        return nullptr;
    }
}

const char* effectFile(SoundEffect effect) {
    const int index = static_cast<int>(effect) - kSoundEffectButtonTap;
    const int count = static_cast<int>(sizeof(kEffectFiles) / sizeof(kEffectFiles[0]));
    return index >= 0 && index < count ? kEffectFiles[index] : nullptr;
}

// Borrowed, not owned: the installed object must stay alive while sounds can be played. Null falls
// back to the default switches.
GameSound::Switches* s_pSwitches = nullptr;

GameSound::Switches* switches() {
    static GameSound::Switches alwaysOn;
    return s_pSwitches ? s_pSwitches : &alwaysOn;
}

// The switches are read at every play, never kept.
bool isMusicSwitchOn() {
    return switches()->isMusicOn();
}

bool isEffectsSwitchOn() {
    return switches()->isEffectsOn();
}

engine::AudioEngine& audio() {
    return engine::AudioEngine::shared();
}

engine::Scheduler* scheduler() {
    return engine::Director::shared().getScheduler();
}

} // namespace

void GameSound::setSwitches(Switches* switches) {
    s_pSwitches = switches;
}

namespace {

qorvex::SharedInstance<GameSound> s_sound;

} // namespace

GameSound* GameSound::sharedGameSound() {
    return s_sound.get([] { return new GameSound(); });
}

engine::String* GameSound::fileWithSoundBackground(SoundBackground background) const {
    const char* file = backgroundFile(background);
    return file ? engine::String::create(file) : nullptr;
}

engine::String* GameSound::fileWithSoundEffect(SoundEffect effect) const {
    const char* file = effectFile(effect);
    return file ? engine::String::create(file) : nullptr;
}

void GameSound::preloadBackground(SoundBackground background) {
    if (const char* file = backgroundFile(background)) {
        audio().preloadBackgroundMusic(file);
    }
}

void GameSound::preloadEffect(SoundEffect effect) {
    if (const char* file = effectFile(effect)) {
        audio().preloadEffect(file);
    }
}

void GameSound::unloadEffect(SoundEffect effect) {
    if (const char* file = effectFile(effect)) {
        audio().unloadEffect(file);
    }
}

void GameSound::playBackground(SoundBackground background, bool loop) {
    if (background == kSoundBackgroundNone) {
        stopBackground();
        return;
    }
    // Asking for the current background does nothing, even with another loop setting. With the
    // switch off the request is dropped and not remembered.
    if (!isMusicSwitchOn() || background == m_eCurrentBackground) {
        return;
    }
    // Music played once clears the remembered loop, so playLastBackgroundSound does not bring back
    // an older one.
    m_eLastLoopBackground = loop ? background : kSoundBackgroundNone;
    const char* file = backgroundFile(background);
    if (!file) {
        return;
    }
    m_eCurrentBackground = background;
    audio().playBackgroundMusic(file, loop);
}

void GameSound::stopBackground() {
    // The fade has to end too; otherwise the next update would see a target other than the current
    // background and could start it after the stop.
    scheduler()->unscheduleUpdate(this);
    audio().stopBackgroundMusic();
    m_eCurrentBackground = kSoundBackgroundNone;
    m_eLastLoopBackground = kSoundBackgroundNone;
}

void GameSound::fadeToBackground(SoundBackground background, float volume) {
    // The engine's scale; a volume that is not a number counts as silence.
    volume = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
    // A running fade heads elsewhere (or to another volume): the new ask replaces it even
    // when the music and its volume happen to match right now.
    if (!isFading() && background == m_eCurrentBackground && audio().getBackgroundMusicVolume() == volume) {
        return;
    }
    m_eTargetBackground = background;
    // Remembered before the fade reaches it, so playLastBackgroundSound already picks the new
    // music.
    m_eLastLoopBackground = background;
    m_fTargetVolume = volume;
    scheduler()->scheduleUpdate(this, 0, false);
}

void GameSound::playLastBackgroundSound() {
    // Does nothing while music is playing, so it can be called without restarting it.
    if (m_eLastLoopBackground == kSoundBackgroundNone || !isMusicSwitchOn() ||
        audio().isBackgroundMusicPlaying()) {
        return;
    }
    const char* file = backgroundFile(m_eLastLoopBackground);
    if (!file) {
        return;
    }
    // Starts the file directly because playBackground would refuse a background that is still
    // marked as current although its music has stopped.
    m_eCurrentBackground = m_eLastLoopBackground;
    audio().playBackgroundMusic(file, true);
}

// Returns the engine's sound id, which stopEffect takes, or 0 when the switch is off or the effect
// has no file.
unsigned int GameSound::playEffect(SoundEffect effect, bool loop) {
    if (!isEffectsSwitchOn()) {
        return 0;
    }
    const char* file = effectFile(effect);
    return file ? audio().playEffect(file, loop) : 0;
}

void GameSound::stopEffect(unsigned int soundId) {
    audio().stopEffect(soundId);
}

void GameSound::pauseBackgroundMusic() {
    audio().pauseBackgroundMusic();
}

void GameSound::resumeBackgroundMusic() {
    // The switch may have been turned off during the pause, in which case the music stays paused.
    if (isMusicSwitchOn()) {
        audio().resumeBackgroundMusic();
    }
}

void GameSound::setBackgroundVolume(float volume) {
    audio().setBackgroundMusicVolume(volume);
}

// The volume moves by dt on each call, so a full fade from 1 to 0 takes updates whose dt adds up
// to 1.
void GameSound::update(float dt) {
    float volume = audio().getBackgroundMusicVolume();
    if (m_eTargetBackground != m_eCurrentBackground) {
        // The old music fades out first; the new one starts at the volume it left, 0.
        if (volume <= 0.0f) {
            // Makes the target current, so the next update goes on to the volume part below. For
            // kSoundBackgroundNone it ends in stopBackground, which also ends the fade.
            playBackground(m_eTargetBackground, true);
            return;
        }
        audio().setBackgroundMusicVolume(std::max(volume - dt, 0.0f));
        return;
    }
    if (volume < m_fTargetVolume) {
        // The clamp lands exactly on the target: from 0.75 with dt 0.1 and target 0.8 it gives
        // 0.8, not 0.85. The equality test below depends on this to end the fade.
        volume = std::min(volume + dt, m_fTargetVolume);
    } else if (volume > m_fTargetVolume) {
        volume = std::max(volume - dt, m_fTargetVolume);
    }
    if (volume == m_fTargetVolume) {
        scheduler()->unscheduleUpdate(this);
    }
    // Also runs on the last step, after unscheduling, so the target volume itself reaches the
    // engine.
    audio().setBackgroundMusicVolume(volume);
}

bool GameSound::isFading() {
    // The scheduler's registration is the only sign of a running fade; there is no separate flag
    // to keep in step.
    return scheduler()->isUpdateScheduled(this);
}
