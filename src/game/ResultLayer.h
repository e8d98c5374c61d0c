#pragma once

#include "game/ResultLayerDelegate.h"

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Layer.h"

class ReelSprite;
class ResultNode;

// The presentation of a spin's outcome over the reels: a queue of result nodes (bonus,
// scatter, all winning lines, then each line in manual play) shown one after another. It
// credits a scatter's free spins and tells its delegate when the bonus game is due.
class ResultLayer : public engine::Layer {
public:
    ResultLayer() = default;
    bool init() override;

    // Builds the queue for the player's current spin result; shows only the all-lines node
    // when it comes first. `autoPlay` leaves out the per-line nodes and clears the layer after
    // one pass.
    void showResult(bool autoPlay);
    // One step of the cycle.
    void showNextResult();
    // Stops pending steps, ends the current show and empties the queue.
    void hiddenResult();
    // Tells the delegate once per `showResult` that a full pass has been shown.
    void finish();
    void getBonusReward(ResultNode* node);
    void getScatterReward(ResultNode* node);
    // Every bonus and scatter node of the queue has handed its reward over.
    bool isBonusAndScatterRewardDone() const;
    bool isMiniGameShowDone() const;

    virtual bool isFinish() const { return m_bFinish; }
    virtual void setFinish(bool finish) { m_bFinish = finish; }
    virtual void markFinish() { m_bFinish = true; }
    virtual void clearFinish() { m_bFinish = false; }
    virtual ResultLayerDelegate* getDelegate() const { return m_pDelegate; }
    virtual void setDelegate(ResultLayerDelegate* delegate) { m_pDelegate = delegate; }
    virtual ReelSprite* getReelSprite_A() const { return m_pReels[0]; }
    virtual void setReelSprite_A(ReelSprite* reel) { m_pReels[0] = reel; }
    virtual ReelSprite* getReelSprite_B() const { return m_pReels[1]; }
    virtual void setReelSprite_B(ReelSprite* reel) { m_pReels[1] = reel; }
    virtual ReelSprite* getReelSprite_C() const { return m_pReels[2]; }
    virtual void setReelSprite_C(ReelSprite* reel) { m_pReels[2] = reel; }
    virtual ReelSprite* getReelSprite_D() const { return m_pReels[3]; }
    virtual void setReelSprite_D(ReelSprite* reel) { m_pReels[3] = reel; }
    virtual ReelSprite* getReelSprite_E() const { return m_pReels[4]; }
    virtual void setReelSprite_E(ReelSprite* reel) { m_pReels[4] = reel; }

    int getCurrentIndex() const { return m_nCurrentIndex; }
    ResultNode* getCurrentNode() const { return m_pCurrentNode; }
    int getQueueCount() const;
    ResultNode* getQueueNode(int index) const;

private:
    bool m_bFinish = true;
    ResultLayerDelegate* m_pDelegate = nullptr;
    ReelSprite* m_pReels[5] = {};
    int m_nCurrentIndex = -1;
    bool m_bAutoPlay = false;
    engine::Ref<ResultNode> m_pCurrentNode;
    engine::Ref<engine::Array> m_pQueue;
};
