#pragma once

class ReelSprite;

// What a reel tells the scene: a spin started, the reel came to rest on the drawn stops.
class ReelSpriteDelegate {
public:
    virtual ~ReelSpriteDelegate() = default;
    virtual void reelSpriteDidStartSpinAction(ReelSprite* reel) { (void)reel; }
    // The reel's status is already idle.
    virtual void reelSpriteDidStopSpinAction(ReelSprite* reel) { (void)reel; }
};
