#pragma once

#include "engine/runtime/Scene.h"

namespace engine {

// A scene that takes the director from the scene it finds running to the scene it wraps,
// over a number of seconds. The director drives it: `Director::replaceScene(
// TransitionFade::create(0.5f, lobby))`. Its time counts like any timer's (the first frame
// counts), so a 0.5 s transition ends in its 30th frame at 60 frames a second; at that frame
// the wrapped scene becomes the running scene.
class TransitionScene : public Scene {
public:
    // A transition that shows nothing of its own.
    static TransitionScene* create(float duration, Scene* scene);
    bool initWithDuration(float duration, Scene* scene);

    Scene* getInScene() const { return m_pInScene; }
    Scene* getOutScene() const { return m_pOutScene; }
    float getDuration() const { return m_fDuration; }
    // 0 to 1.
    float getProgress() const;

    void update(float dt) override;
    // The outgoing scene, the incoming one (as `drawsOutScene` and `drawsInScene` say), then
    // the transition's own children.
    void visit() override;
    void dumpInto(std::string& out, int depth) const override;
    std::string describe() const override;

protected:
    TransitionScene() = default;
    // Called with the progress (0 to 1) at the start and after every frame of the transition.
    virtual void progressDidChange(float progress) { (void)progress; }
    virtual bool drawsOutScene() const { return true; }
    virtual bool drawsInScene() const { return true; }

private:
    friend class Director;
    // Director's side.
    void begin(Scene* outgoing, bool cleanupOutgoing);
    bool cleansUpOutgoing() const { return m_bCleanupOutgoing; }
    void forgetOutScene() { m_pOutScene = nullptr; }

    Ref<Scene> m_pInScene;
    Ref<Scene> m_pOutScene;
    float m_fDuration = 0.0f;
    double m_dElapsed = 0.0;
    bool m_bCleanupOutgoing = false;
    bool m_bFinished = false;
};

} // namespace engine
