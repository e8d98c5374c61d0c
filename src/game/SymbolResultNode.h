#pragma once

#include "game/ResultNode.h"

#include "engine/base/Array.h"
#include "engine/base/Ref.h"

class PayLineResult;
class PayLineSprite;

// One winning line on its own: the run's symbols drawn over the reels and pulsing, each cell
// in a border of the line's colour, the line's path visible outside the bordered cells.
class SymbolResultNode : public ResultNode {
public:
    // Autoreleased; null without a result or a current machine.
    static SymbolResultNode* createWithPayLineResult(PayLineResult* result, ReelSprite* a, ReelSprite* b,
                                                     ReelSprite* c, ReelSprite* d, ReelSprite* e);
    virtual bool initWithPayLineResult(PayLineResult* result, ReelSprite* a, ReelSprite* b, ReelSprite* c,
                                       ReelSprite* d, ReelSprite* e);
    // Visible, overlays pulsing, wild captions dropping, covered symbols hidden; the wild
    // sound once. 2 s.
    float startShowAction() override;
    void showActionDone() override;
    void playWildEffect();

    int getPayLineType() const { return m_nPayLineType; }
    bool hasWild() const { return m_bHasWild; }
    const engine::Array* getCoveredSymbols() const { return m_pCoveredSymbols; }
    const engine::Array* getOverlays() const { return m_pOverlays; }
    const engine::Array* getBorders() const { return m_pBorders; }
    PayLineSprite* getPayLineSprite() const { return m_pPayLineSprite; }

protected:
    SymbolResultNode() = default;

private:
    int m_nPayLineType = 0;
    engine::Ref<engine::Array> m_pCoveredSymbols;
    engine::Ref<engine::Array> m_pOverlays;
    engine::Ref<engine::Array> m_pWildCaptions;
    engine::Ref<engine::Array> m_pBorders;
    PayLineSprite* m_pPayLineSprite = nullptr;
    bool m_bHasWild = false;
};
