#pragma once

#include "engine/runtime/Node.h"

class ReelSprite;

// One step of the result presentation over the reels. The base blinks the node: shown
// 0.8 s, hidden 0.4 s, shown 0.8 s, hidden; subclasses show their own way.
class ResultNode : public engine::Node {
public:
    // Starts the show; its length in seconds.
    virtual float startShowAction();
    // Ends the show (hides the node).
    virtual void showActionDone();

    bool isSoundPlayed() const { return m_bSoundPlayed; }
    void setSoundPlayed(bool played) { m_bSoundPlayed = played; }
    // Reel 1 to 5 (A to E); null outside or when not given.
    ReelSprite* getReelSprite(int reelType) const;
    void setReelSprites(ReelSprite* a, ReelSprite* b, ReelSprite* c, ReelSprite* d, ReelSprite* e);

protected:
    ResultNode() = default;

    bool m_bSoundPlayed = false;
    // Not owned: the reels belong to the scene.
    ReelSprite* m_pReelSprites[5] = {};
};
