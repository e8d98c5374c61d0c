#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace engine {

// One call made to the audio engine, as the engine recorded it.
struct AudioCall {
    enum class Kind {
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        SetMusicVolume,
        PreloadEffect,
        UnloadEffect,
        PlayEffect,
        StopEffect,
        PauseEffect,
        ResumeEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
    };

    Kind kind;
    // The name the caller gave (empty for calls without a file).
    std::string name;
    // The file the name resolved to through the search paths; empty when it was not found.
    std::string path;
    bool loop = false;
    // The effect id a play handed out, or the id a stop, pause or resume named.
    unsigned int effectId = 0;
    // The volume of a volume call.
    float volume = 0.0f;
};

// The game's audio engine: one music track and any number of effects.
//
// Nothing is heard on this machine. The engine keeps the playing state that the game reads
// back (volume, whether music plays, which effects are active) and records every call with
// the file it resolved, for the tests and the desktop host. A file that cannot be found
// still "plays": the platform's players do not report such failures either, and the record
// shows the empty path.
class AudioEngine {
public:
    enum class EffectState { None, Playing, Paused };

    static AudioEngine& shared();

    void preloadBackgroundMusic(const std::string& name);
    // Starts the file as the one music track, replacing any track; the volume is kept.
    void playBackgroundMusic(const std::string& name, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while a track plays (not while it is paused or after it stopped or ended).
    bool isBackgroundMusicPlaying() const;
    // 1.0 at start; reads back exactly what was set. Values are held to 0.0 ... 1.0, and a
    // value that is not a number is ignored.
    float getBackgroundMusicVolume() const { return m_fMusicVolume; }
    void setBackgroundMusicVolume(float volume);
    // The name of the current track (empty when none was started or it was stopped).
    const std::string& backgroundMusicName() const { return m_sMusicName; }
    bool isBackgroundMusicLooping() const { return m_bMusicLoop; }
    // The platform's report that a track reached its end: a track played once is over, a
    // looped one goes on. (Headless, tracks end only when told.)
    void backgroundMusicDidFinish();

    void preloadEffect(const std::string& name);
    void unloadEffect(const std::string& name);
    bool isEffectPreloaded(const std::string& name) const;
    // Plays the file as an effect and hands out its id, never 0. An effect played once is
    // over at once here (no sound, no length); a looped one stays active until stopped.
    unsigned int playEffect(const std::string& name, bool loop);
    void stopEffect(unsigned int effectId);
    void pauseEffect(unsigned int effectId);
    void resumeEffect(unsigned int effectId);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    EffectState effectState(unsigned int effectId) const;
    std::size_t activeEffectCount() const { return m_effects.size(); }

    // The most recent calls, oldest first; at most `callLogLimit()` are kept.
    const std::deque<AudioCall>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    std::size_t callLogLimit() const { return m_uCallLogLimit; }
    void setCallLogLimit(std::size_t limit);
    // Told of every call as it is recorded (the host prints them); empty for none.
    void setCallObserver(std::function<void(const AudioCall&)> observer) { m_observer = std::move(observer); }

    // Back to the state at start: no music, volume 1.0, no effects, nothing preloaded,
    // no calls recorded, effect ids counting from 1 again.
    void reset();

    static const char* kindName(AudioCall::Kind kind);

private:
    AudioEngine() = default;
    enum class MusicState { Stopped, Playing, Paused };

    AudioCall& record(AudioCall::Kind kind, const std::string& name = std::string());
    void notify(AudioCall call);
    std::string resolve(const std::string& name) const;
    unsigned int nextEffectId();

    MusicState m_eMusicState = MusicState::Stopped;
    std::string m_sMusicName;
    bool m_bMusicLoop = false;
    float m_fMusicVolume = 1.0f;
    std::set<std::string> m_preloadedEffects;
    std::map<unsigned int, EffectState> m_effects;
    unsigned int m_uLastEffectId = 0;
    std::deque<AudioCall> m_calls;
    std::size_t m_uCallLogLimit = 4096;
    std::function<void(const AudioCall&)> m_observer;
};

} // namespace engine
