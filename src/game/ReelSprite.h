#pragma once

#include "game/ReelSpriteDelegate.h"
#include "game/SymbolSprite.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Node.h"

#include <array>
#include <vector>

class Symbol;

// What a reel is doing.
enum ReelStatus : int {
    kReelStatusAccelerating = 1,
    kReelStatusRunning = 2,
    kReelStatusStopping = 3,
    kReelStatusIdle = 4,
};

// One reel of the machine: a window three cells high (anchor (0.5, 0) on its reel point)
// over a strip of symbols that scrolls down. A spin accelerates over three cells, runs until
// two cells before its target and lands with a bounce so that the target symbol fills the
// bottom row: the three drawn stops of the reel are placed there as the strip comes to
// them. A symbol that leaves the window goes back to the pool of its type, from which the
// next symbol of that type is taken (pooled symbols wait hidden on the strip); five show on
// the strip at any time. Drawing is clipped to the
// window by a scissor rectangle that nests inside an outer one.
class ReelSprite : public engine::Node {
public:
    static constexpr int kStripSymbols = 5;
    // Symbols placed before a reel lands: 7 x reel type + 4; suspense spins of reels D and E.
    static constexpr int kSuspenseTargetD = 65;
    static constexpr int kSuspenseTargetE = 84;

    // Null for a failed init.
    static ReelSprite* createWithReelType(int reelType);
    virtual bool initWithReelType(int reelType);
    ~ReelSprite() override;

    // Nothing unless idle.
    void startSpinAction(bool autoOrFree, bool extra);
    // The player's stop: once a spin; a reel not yet stopping lands reel type + 1 symbols on.
    void stopSpinAction();
    // stopNow: the player's stop target (unless already stopping); otherwise the spin's target.
    // `second` is not used.
    void setReelSpinCount(bool stopNow, bool second, bool extra);

    // The symbol now in a row (1 top, 2 middle, 3 bottom); null for another row.
    SymbolSprite* getSymbolSprite(int payPosition) const;
    // The drawn stops of this reel; null before the first spin.
    Symbol* getSpinTopSymbol() const;
    Symbol* getSpinMiddleSymbol() const;
    Symbol* getSpinBottomSymbol() const;

    void addSymbolSprite();
    void removeSymbolSprite();
    // Recycles the bottom symbol once it has left the window.
    void updateSymbolNodePosition(float dt);
    // The landing: idle, rows set to the drawn stops, strip back to 0, delegate told.
    void reset();
    void playSpinEffect();
    // The window in world points.
    engine::Rect getViewRect() const;

    virtual void beforeDraw();
    virtual void afterDraw();
    virtual int getReelStatus() const { return m_nReelStatus; }
    virtual void setReelStatus(int status) { m_nReelStatus = status; }
    virtual ReelSpriteDelegate* getDelegate() const { return m_pDelegate; }
    virtual void setDelegate(ReelSpriteDelegate* delegate) { m_pDelegate = delegate; }
    virtual bool getStop() const { return m_bStop; }
    virtual void setStop(bool stop) { m_bStop = stop; }
    virtual bool isExtraSpin() const { return m_bExtraSpin; }
    virtual void setExtraSpin(bool extra) { m_bExtraSpin = extra; }
    virtual void markExtraSpin() { m_bExtraSpin = true; }
    virtual void clearExtraSpin() { m_bExtraSpin = false; }

    void update(float dt) override;
    void visit() override;

    int getReelType() const { return m_nReelType; }
    int getAddedCount() const { return m_nAddedCount; }
    int getTargetCount() const { return m_nTargetCount; }
    bool isPlayerStopped() const { return m_bPlayerStopped; }
    float getSpeed() const { return m_fSpeed; }
    float getStartSpeed() const { return m_fStartSpeed; }
    float getAcceleration() const { return m_fAcceleration; }
    float getBounceDistance() const { return m_fBounceDistance; }
    engine::Node* getStrip() const { return m_pStrip; }
    // Bottom first.
    const std::vector<engine::Ref<SymbolSprite>>& getSymbolList() const { return m_symbols; }
    // The symbols of a type that are off the strip.
    const std::vector<engine::Ref<SymbolSprite>>& getPool(int symbolType) const;
    // Every symbol the reel owns: on the strip and in its pools.
    int getOwnedSymbolCount() const;

protected:
    ReelSprite() = default;

private:
    void land();

    int m_nReelStatus = kReelStatusIdle;
    ReelSpriteDelegate* m_pDelegate = nullptr;
    bool m_bStop = false;
    bool m_bExtraSpin = false;
    std::vector<engine::Ref<SymbolSprite>> m_symbols;
    // Index = symbol type (0 unused).
    std::array<std::vector<engine::Ref<SymbolSprite>>, 13> m_pool;
    engine::Node* m_pStrip = nullptr;
    int m_nReelType = 0;
    int m_nAddedCount = 0;
    int m_nTargetCount = 0;
    float m_fSpeed = 0.0f;
    float m_fStartSpeed = 0.0f;
    float m_fAcceleration = 0.0f;
    float m_fDeceleration = 0.0f;
    float m_fBounceDistance = 0.0f;
    bool m_bPlayerStopped = false;
    bool m_bClippingNested = false;
    engine::Rect m_savedScissorRect;
};
