#pragma once

#include "game/PayLineSprite.h"
#include "game/ResultNode.h"

#include "engine/base/Ref.h"

#include <vector>

// Every winning line of the spin at once: each line's path with a glowing particle that runs
// along it from its left end to its right end, then fades out. One particle a line at a
// time; the particles start when the node enters the scene and again at each show.
class PayLineResultNode : public ResultNode {
public:
    static constexpr int kParticleActionTag = 777;
    static constexpr int kParticleCapacity = 500;

    PayLineResultNode() = default;
    // False without a spin result, for a spin that did not win, or without a winning line.
    bool init() override;
    // Shows the node and restarts every line whose particle has gone; 3 s.
    float startShowAction() override;
    void onEnterTransitionDidFinish() override;

    // Starts the line's particle unless one still runs.
    void createParticle(PayLineSprite* sprite);

    const std::vector<engine::Ref<PayLineSprite>>& getLineSprites() const { return m_lineSprites; }
    // The parent of the running particles, each tagged with its line.
    engine::Node* getParticleBatchNode() const { return m_pParticleBatchNode; }

private:
    std::vector<engine::Ref<PayLineSprite>> m_lineSprites;
    engine::Node* m_pParticleBatchNode = nullptr;
};
