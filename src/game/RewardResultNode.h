#pragma once

#include "game/ResultNode.h"

#include "engine/base/Array.h"
#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

// The show of the reward symbols of a spin (bonus or scatter): an overlay with its caption
// and border on each of the cells, the reel's own symbols hidden under them. The reward
// itself is handed over once (the got-bonus flag); later shows only show.
class RewardResultNode : public ResultNode {
public:
    // Visible, captions dropping twice, covered symbols hidden; the sound on the first show
    // only. 2 s.
    float startShowAction() override;
    // The covered symbols shown again, the node hidden.
    void showActionDone() override;

    virtual bool isGotBonus() const { return m_bGotBonus; }
    virtual void setGotBonus(bool got) { m_bGotBonus = got; }
    virtual void markGotBonus() { m_bGotBonus = true; }
    virtual void clearGotBonus() { m_bGotBonus = false; }

    const engine::Array* getCoveredSymbols() const { return m_pCoveredSymbols; }
    const engine::Array* getCaptions() const { return m_pCaptions; }

protected:
    RewardResultNode() = default;
    // False without a current machine.
    bool initWithCells(const engine::Dictionary* cells, int symbolType, const char* captionFrame, int sound,
                       ReelSprite* a, ReelSprite* b, ReelSprite* c, ReelSprite* d, ReelSprite* e);

private:
    bool m_bGotBonus = false;
    int m_nSound = 0;
    engine::Ref<engine::Array> m_pCoveredSymbols;
    engine::Ref<engine::Array> m_pCaptions;
};
