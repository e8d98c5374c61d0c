#pragma once

#include "ui/ViewScissor.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/Selectors.h"

#include "engine/runtime/Sprite.h"

// The reel status.
enum MiniSlotsReelStatus : int {
    kMiniSlotsReelAccelerate = 1,
    kMiniSlotsReelSpinning = 2,
    kMiniSlotsReelBrake = 3,
    kMiniSlotsReelIdle = 4,
};

// One digit reel of the mini slots: a strip of digit sprites that scrolls down by one cell
// per symbol and lands on the result, clipped to its own cell. Sprites move between the
// strip and a pool by digit and are never made twice for one place.
class MiniSlotsReel : public engine::Node {
public:
    // Null when the node cannot be made.
    static MiniSlotsReel* create();
    bool init() override;

    // Clipping around the strip.
    virtual void beforeDraw();
    virtual void afterDraw();
    virtual int getReelStatus() const { return m_nReelStatus; }

    void setReelSpinCount(int count) { m_nSpinCount = count > 0 ? count : 1; }
    int getReelSpinCount() const { return m_nSpinCount; }
    // 0 to 9; anything else is held into that range.
    void setReelSpinResult(int digit);
    int getReelSpinResult() const { return m_nSpinResult; }
    void setDidFinishCallBack(engine::Object* target, engine::CallSelector selector);

    // From idle: fills the strip and scrolls it in spin count x 0.04 s; then `reset`.
    void startSpinAction();
    // The stop: the result becomes the only symbol, back at the bottom; then the callback.
    void reset();
    void addSymbolSprite();

    // The digit shown once idle.
    int getShownDigit() const;
    // The strip (for tests and shots).
    engine::Node* getStrip() const { return m_pStrip; }
    const engine::Size& getCellSize() const { return m_cellSize; }
    engine::Array* getStripSymbols() const { return m_pStripSymbols; }
    // The reel's clipping rectangle in window points.
    engine::Rect getViewRect() const;

    void visit() override;

    static constexpr float kSecondsPerSymbol = 0.04f;
    static constexpr int kSymbolPoolDigits = 10;

private:
    MiniSlotsReel() = default;
    engine::Ref<engine::Sprite> takeSymbol(int digit);
    void returnSymbol(engine::Sprite* symbol);

    int m_nReelStatus = kMiniSlotsReelIdle;
    engine::Size m_cellSize;
    int m_nSpinCount = 1;
    int m_nSymbolsAdded = 0;
    int m_nSpinResult = 7;
    engine::Ref<engine::Array> m_pStripSymbols;
    engine::Ref<engine::Dictionary> m_pSymbolPool;
    engine::Ref<engine::Node> m_pStrip;
    ViewScissor m_scissor;
    engine::Object* m_pFinishTarget = nullptr;
    engine::CallSelector m_finishSelector = nullptr;
};
