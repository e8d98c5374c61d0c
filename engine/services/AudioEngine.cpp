/*
 * Keeps a model of music and effect playback and a bounded log of the calls that drive it. A
 * typical call first goes through record, which resolves the file name and appends a log entry,
 * then changes the state, and finally passes a copy of the entry to the observer through notify.
 * That order lets the observer read the engine's new state. Effects are tracked by id in a map,
 * where a missing id means that nothing is active under it.
 */
#include "engine/services/AudioEngine.h"

#include "engine/base/FileUtils.h"

#include <cmath>

namespace engine {

AudioEngine& AudioEngine::shared() {
    static AudioEngine* instance = new AudioEngine();
    return *instance;
}

// An empty name, as used by calls without a file, skips the search and gives an empty path.
std::string AudioEngine::resolve(const std::string& name) const {
    if (name.empty()) {
        return std::string();
    }
    return FileUtils::shared().fullPathForFilename(name);
}

// Makes room first, so the log does not grow past its limit. The returned reference points into
// the log; callers fill in loop, id or volume through it before notify, because fields set later
// would be missing from the observer's copy.
AudioCall& AudioEngine::record(AudioCall::Kind kind, const std::string& name) {
    if (m_calls.size() >= m_uCallLogLimit && !m_calls.empty()) {
        m_calls.pop_front();
    }
    AudioCall call;
    call.kind = kind;
    call.name = name;
    call.path = resolve(name);
    m_calls.push_back(std::move(call));
    return m_calls.back();
}

void AudioEngine::notify(AudioCall call) {
    // A copy: the observer may clear the log while it looks at the call.
    if (m_observer) {
        m_observer(call);
    }
}

void AudioEngine::setCallLogLimit(std::size_t limit) {
    // A limit of 0 becomes 1, since record has to return a reference to an entry it has just
    // stored.
    m_uCallLogLimit = limit == 0 ? 1 : limit;
    // Drops the oldest entries: with 10 calls logged and a new limit of 4, the first 6 go.
    while (m_calls.size() > m_uCallLogLimit) {
        m_calls.pop_front();
    }
}

void AudioEngine::preloadBackgroundMusic(const std::string& name) {
    notify(record(AudioCall::Kind::PreloadMusic, name));
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    AudioCall& call = record(AudioCall::Kind::PlayMusic, name);
    call.loop = loop;
    m_sMusicName = name;
    m_bMusicLoop = loop;
    m_eMusicState = MusicState::Playing;
    notify(call);
}

void AudioEngine::stopBackgroundMusic() {
    // Recorded before the name is cleared, so the entry still tells which track was stopped.
    const AudioCall& call = record(AudioCall::Kind::StopMusic, m_sMusicName);
    m_sMusicName.clear();
    m_bMusicLoop = false;
    m_eMusicState = MusicState::Stopped;
    notify(call);
}

void AudioEngine::pauseBackgroundMusic() {
    const AudioCall& call = record(AudioCall::Kind::PauseMusic, m_sMusicName);
    // The call is logged in any state, but only a playing track becomes paused; a stopped one
    // stays stopped.
    if (m_eMusicState == MusicState::Playing) {
        m_eMusicState = MusicState::Paused;
    }
    notify(call);
}

void AudioEngine::resumeBackgroundMusic() {
    const AudioCall& call = record(AudioCall::Kind::ResumeMusic, m_sMusicName);
    // Resuming does not start a stopped track, even though the call is logged.
    if (m_eMusicState == MusicState::Paused) {
        m_eMusicState = MusicState::Playing;
    }
    notify(call);
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return m_eMusicState == MusicState::Playing;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    AudioCall& call = record(AudioCall::Kind::SetMusicVolume);
    // The clamp alone would let NaN through, as both of its comparisons are false for it. An input
    // of 1.7 is stored as 1.0.
    if (!std::isnan(volume)) {
        m_fMusicVolume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    }
    // Logs the volume now in force, not the one asked for; after a NaN that is the previous
    // volume.
    call.volume = m_fMusicVolume;
    notify(call);
}

void AudioEngine::backgroundMusicDidFinish() {
    // A paused track can end here too. The name is kept, unlike after stopBackgroundMusic, and no
    // call is logged.
    if (m_eMusicState != MusicState::Stopped && !m_bMusicLoop) {
        m_eMusicState = MusicState::Stopped;
    }
}

void AudioEngine::preloadEffect(const std::string& name) {
    const AudioCall& call = record(AudioCall::Kind::PreloadEffect, name);
    // The resolved path is the key, so two names that lead to the same file share one entry. An
    // unresolved name stands for itself.
    m_preloadedEffects.insert(call.path.empty() ? name : call.path);
    notify(call);
}

void AudioEngine::unloadEffect(const std::string& name) {
    const AudioCall& call = record(AudioCall::Kind::UnloadEffect, name);
    // Uses the same key rule as preloadEffect; a different one would leave the entry behind.
    // Unloading something that was not preloaded changes nothing.
    m_preloadedEffects.erase(call.path.empty() ? name : call.path);
    notify(call);
}

bool AudioEngine::isEffectPreloaded(const std::string& name) const {
    std::string path = resolve(name);
    return m_preloadedEffects.count(path.empty() ? name : path) > 0;
}

unsigned int AudioEngine::nextEffectId() {
    // Ids count up and skip 0 and any id still in use when they wrap around.
    do {
        // After the largest unsigned value the counter wraps to 0, which is skipped, so the next
        // candidate is 1; if a looped effect still holds 1, the result is 2.
        ++m_uLastEffectId;
    } while (m_uLastEffectId == 0 || m_effects.count(m_uLastEffectId) > 0);
    return m_uLastEffectId;
}

unsigned int AudioEngine::playEffect(const std::string& name, bool loop) {
    AudioCall& call = record(AudioCall::Kind::PlayEffect, name);
    call.loop = loop;
    call.effectId = nextEffectId();
    // An effect played once gets an id but no map entry, so effectState reports None for it at
    // once.
    if (loop) {
        m_effects[call.effectId] = EffectState::Playing;
    }
    notify(call);
    return call.effectId;
}

void AudioEngine::stopEffect(unsigned int effectId) {
    AudioCall& call = record(AudioCall::Kind::StopEffect);
    call.effectId = effectId;
    // Erasing an id that is unknown or already over is harmless; the call is still logged.
    m_effects.erase(effectId);
    notify(call);
}

void AudioEngine::pauseEffect(unsigned int effectId) {
    AudioCall& call = record(AudioCall::Kind::PauseEffect);
    call.effectId = effectId;
    auto found = m_effects.find(effectId);
    // An id without an entry, such as that of an effect played once, must not create one, hence
    // find instead of the index operator.
    if (found != m_effects.end()) {
        found->second = EffectState::Paused;
    }
    notify(call);
}

void AudioEngine::resumeEffect(unsigned int effectId) {
    AudioCall& call = record(AudioCall::Kind::ResumeEffect);
    call.effectId = effectId;
    auto found = m_effects.find(effectId);
    if (found != m_effects.end()) {
        found->second = EffectState::Playing;
    }
    notify(call);
}

void AudioEngine::stopAllEffects() {
    const AudioCall& call = record(AudioCall::Kind::StopAllEffects);
    m_effects.clear();
    notify(call);
}

void AudioEngine::pauseAllEffects() {
    const AudioCall& call = record(AudioCall::Kind::PauseAllEffects);
    for (auto& effect : m_effects) {
        effect.second = EffectState::Paused;
    }
    notify(call);
}

void AudioEngine::resumeAllEffects() {
    const AudioCall& call = record(AudioCall::Kind::ResumeAllEffects);
    for (auto& effect : m_effects) {
        effect.second = EffectState::Playing;
    }
    notify(call);
}

AudioEngine::EffectState AudioEngine::effectState(unsigned int effectId) const {
    auto found = m_effects.find(effectId);
    return found == m_effects.end() ? EffectState::None : found->second;
}

// The log limit and the observer survive a reset, and the observer is not told of it.
void AudioEngine::reset() {
    m_eMusicState = MusicState::Stopped;
    m_sMusicName.clear();
    m_bMusicLoop = false;
    m_fMusicVolume = 1.0f;
    m_preloadedEffects.clear();
    m_effects.clear();
    m_uLastEffectId = 0;
    m_calls.clear();
}

const char* AudioEngine::kindName(AudioCall::Kind kind) {
    // Without a default case, compilers that check enum switches can point out a kind that has no
    // name here. The empty string after the switch covers values outside the enum.
    switch (kind) {
    case AudioCall::Kind::PreloadMusic:
        return "preloadBackgroundMusic";
    case AudioCall::Kind::PlayMusic:
        return "playBackgroundMusic";
    case AudioCall::Kind::StopMusic:
        return "stopBackgroundMusic";
    case AudioCall::Kind::PauseMusic:
        return "pauseBackgroundMusic";
    case AudioCall::Kind::ResumeMusic:
        return "resumeBackgroundMusic";
    case AudioCall::Kind::SetMusicVolume:
        return "setBackgroundMusicVolume";
    case AudioCall::Kind::PreloadEffect:
        return "preloadEffect";
    case AudioCall::Kind::UnloadEffect:
        return "unloadEffect";
    case AudioCall::Kind::PlayEffect:
        return "playEffect";
    case AudioCall::Kind::StopEffect:
        return "stopEffect";
    case AudioCall::Kind::PauseEffect:
        return "pauseEffect";
    case AudioCall::Kind::ResumeEffect:
        return "resumeEffect";
    case AudioCall::Kind::StopAllEffects:
        return "stopAllEffects";
    case AudioCall::Kind::PauseAllEffects:
        return "pauseAllEffects";
    case AudioCall::Kind::ResumeAllEffects:
        return "resumeAllEffects";
    }
    return "";
}

} // namespace engine
