/*
 * Provides the default blink, the hiding at its end and the table of reels that the other result
 * nodes build on.
 */
#include "game/ResultNode.h"

#include "engine/runtime/Actions.h"

float ResultNode::startShowAction() {
    stopAllActions();
    runAction(engine::Sequence::create({engine::Show::create(), engine::DelayTime::create(0.8f),
                                        engine::Hide::create(), engine::DelayTime::create(0.4f),
                                        engine::Show::create(), engine::DelayTime::create(0.8f),
                                        engine::Hide::create()}));
    // The sum of the delays, 0.8 + 0.4 + 0.8; ResultLayer waits this long before its next step, so
    // change both together.
    return 2.0f;
}

void ResultNode::showActionDone() {
    setVisible(false);
}

ReelSprite* ResultNode::getReelSprite(int reelType) const {
    // Reels count from 1 and the array from 0: reel 5 reads entry 4, while 0 and 6 give null.
    return reelType >= 1 && reelType <= 5 ? m_pReelSprites[reelType - 1] : nullptr;
}

void ResultNode::setReelSprites(ReelSprite* a, ReelSprite* b, ReelSprite* c, ReelSprite* d, ReelSprite* e) {
    ReelSprite* reels[5] = {a, b, c, d, e};
    for (int i = 0; i < 5; ++i) {
        m_pReelSprites[i] = reels[i];
    }
}
