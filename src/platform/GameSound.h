#pragma once

#include "engine/base/Object.h"

namespace engine {
class String;
}

// A piece of music. The files are found through the resource search paths ("Sound").
enum SoundBackground : int {
    // No music: playing it stops the music.
    kSoundBackgroundNone = 0,
    // "lobbyBg.mp3": the lobby and every machine but the holiday one.
    kSoundBackgroundLobby = 1,
    // "lobbyBg.mp3" as well; nothing plays it.
    kSoundBackgroundGame = 2,
    // "holidayBg.mp3": the holiday machine.
    kSoundBackgroundHoliday = 3,
};

// A sound effect, 1 to 22.
enum SoundEffect : int {
    kSoundEffectButtonTap = 1,
    kSoundEffectReelsStopSpin = 2,
    kSoundEffectReelsSpin = 3,
    kSoundEffectSymbolWild = 4,
    kSoundEffectSymbolBonus = 5,
    kSoundEffectSymbolScatter = 6,
    kSoundEffectBigWin = 7,
    kSoundEffectMegaWin = 8,
    kSoundEffectSuperWin = 9,
    kSoundEffectFiveOfAKind = 10,
    kSoundEffectBigWinCoins = 11,
    kSoundEffectLevelUp = 12,
    kSoundEffectMiniGameRewardBad = 13,
    kSoundEffectMiniGameRewardGood = 14,
    kSoundEffectCoinsFly = 15,
    kSoundEffectCoins = 16,
    kSoundEffectAwesomeWin = 17,
    kSoundEffectJackpotWin = 18,
    kSoundEffectCoinsAcrossHigh = 19,
    kSoundEffectCoinsAcrossLow = 20,
    kSoundEffectReelsExtraSpin = 21,
    kSoundEffectReelsBonus = 22,
};

// The game's one player of music and sound effects, over the engine's audio engine. Plays
// honour the player's music and effects switches (AppSetting), read at each play; turning a
// switch off stops nothing that already plays.
//
// `fadeToBackground` cross-fades with a per-frame volume ramp of 1.0 per second: the old
// music falls to 0, the new one starts looped at 0 and rises to the asked volume; a fade to
// the music already playing only moves its volume. The update runs on the director's
// scheduler until the volume is reached or `stopBackground` ends it. A fade asked while
// another runs replaces it.
class GameSound : public engine::Object {
public:
    // The player's two sound switches, read at every play. The app registers the saved
    // settings' switches at start (app/GameStart); until then both are on.
    class Switches {
    public:
        virtual ~Switches() = default;
        virtual bool isMusicOn() { return true; }
        virtual bool isEffectsOn() { return true; }
    };
    // Not owned; null restores the switches that are always on.
    static void setSwitches(Switches* switches);

    // Created on first use, never freed.
    static GameSound* sharedGameSound();

    // The file name, autoreleased; null for a value without a file.
    engine::String* fileWithSoundBackground(SoundBackground background) const;
    engine::String* fileWithSoundEffect(SoundEffect effect) const;

    // Ignore the switches; nothing for a value without a file.
    void preloadBackground(SoundBackground background);
    void preloadEffect(SoundEffect effect);
    void unloadEffect(SoundEffect effect);

    // None stops the music. Otherwise, with the music switch on, starts the value's file as
    // the music unless it is the current music already; the volume is left as it is. A
    // looped play is remembered for `playLastBackgroundSound`, a single one forgets it.
    void playBackground(SoundBackground background, bool loop);
    // Ends any fade, stops the music and forgets the current and the remembered music.
    void stopBackground();
    // Fades to the music at the volume (held to 0.0 ... 1.0), and remembers it as looped.
    // Nothing when no fade runs, the music is current and its volume is exactly that.
    void fadeToBackground(SoundBackground background, float volume);
    // Starts the remembered looped music again when the music switch is on and no music plays.
    void playLastBackgroundSound();

    // The engine's id of the effect; 0 when the effects switch is off or the value has no file.
    unsigned int playEffect(SoundEffect effect, bool loop);
    void stopEffect(unsigned int soundId);

    void pauseBackgroundMusic();
    // Only while the music switch is on.
    void resumeBackgroundMusic();
    void setBackgroundVolume(float volume);

    // One step of the cross-fade, dt seconds long.
    void update(float dt) override;

private:
    GameSound() = default;

    bool isFading();

    SoundBackground m_eCurrentBackground = kSoundBackgroundNone;
    SoundBackground m_eTargetBackground = kSoundBackgroundNone;
    float m_fTargetVolume = 0.0f;
    SoundBackground m_eLastLoopBackground = kSoundBackgroundNone;
};
