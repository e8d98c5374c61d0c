/*
 * Turns a reel number and a row into scene points and builds the overlays that the reward nodes
 * put on those cells. The reel positions and the cell height are read from the shared GameConfig
 * on each call, so nothing is cached here. addRewardOverlays places symbols, captions and borders
 * and fills the caller's two arrays. The caller later passes these to runCaptionDrop and
 * setAllVisible to play the show and to hide or restore the reel symbols.
 */
#include "game/ResultCells.h"

#include "game/PayLineColor.h"
#include "game/ReelSprite.h"
#include "game/ResultNode.h"
#include "game/SymbolBorderNode.h"
#include "game/SymbolSprite.h"

#include "config/GameConfig.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/Sprite.h"

namespace resultcells {

namespace {

float cellHeight() {
    return GameConfig::sharedGameConfig()->getSymbolSpriteHeight();
}

} // namespace

engine::Point reelPoint(int reelType) {
    GameConfig* config = GameConfig::sharedGameConfig();
    switch (reelType) {
    case 1:
        return config->getReelSpritePosition_A();
    case 2:
        return config->getReelSpritePosition_B();
    case 3:
        return config->getReelSpritePosition_C();
    case 4:
        return config->getReelSpritePosition_D();
    case 5:
        return config->getReelSpritePosition_E();
    default:
        return engine::Point(0.0f, 0.0f);
    }
}

// Rows count downwards while y grows upwards, hence 3 - row. With a cell height of 100, row 3 sits
// at the reel's own y, row 2 at +100 and row 1 at +200.
engine::Point cellBottomCentre(int reelType, int row) {
    const engine::Point reel = reelPoint(reelType);
    return engine::Point(reel.x, reel.y + static_cast<float>(3 - row) * cellHeight());
}

// Half a cell above cellBottomCentre: with a height of 100, row 3 gives +50 and row 1 gives +250.
// The row is not range-checked.
engine::Point cellCentre(int reelType, int row) {
    const engine::Point reel = reelPoint(reelType);
    return engine::Point(reel.x, reel.y + (3.5f - static_cast<float>(row)) * cellHeight());
}

engine::Node* addCaption(engine::Node* symbol, const char* frameName) {
    engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName(frameName);
    if (!caption || !symbol) {
        return nullptr;
    }
    // The anchor is the caption's top edge, so it hangs down from the top of the symbol instead of
    // standing above it.
    caption->setAnchorPoint(engine::Point(0.5f, 1.0f));
    const engine::Size& size = symbol->getContentSize();
    caption->setPosition(size.width / 2.0f, size.height);
    symbol->addChild(caption);
    return caption;
}

// The caption must already be a child of its symbol, as the width of the parent gives the x
// position. Without a parent nothing runs.
void runCaptionDrop(engine::Node* caption) {
    engine::Node* symbol = caption->getParent();
    if (!symbol) {
        return;
    }
    const float h = cellHeight();
    const engine::Point top(symbol->getContentSize().width / 2.0f, h);
    // The move is relative, so a replay has to start from a full reset; otherwise each show would
    // begin lower, larger and already faded.
    caption->stopAllActions();
    caption->setOpacity(255);
    caption->setScale(1.0f);
    caption->setPosition(top);
    // Builds new actions on each call, because the sequence needs the drop twice and one action
    // object cannot serve as two steps.
    auto drop = [h]() {
        return engine::Spawn::create(
            {engine::EaseBackOut::create(engine::MoveBy::create(0.5f, engine::Point(0.0f, -0.15f * h))),
             engine::ScaleTo::create(0.5f, 1.2f)});
    };
    // The zero-length steps in the middle undo scale, position and fade, so the second drop
    // repeats the first. It begins 1.0 s in (0.5 + 0.2 + 0.3).
    caption->runAction(engine::Sequence::create(
        {drop(), engine::DelayTime::create(0.2f), engine::FadeOut::create(0.3f),
         engine::ScaleTo::create(0.0f, 1.0f), engine::Place::create(top), engine::FadeTo::create(0.0f, 255),
         drop(), engine::DelayTime::create(0.2f), engine::FadeOut::create(0.5f)}));
}

void addRewardOverlays(ResultNode* node, const engine::Dictionary* cells, int symbolType,
                       const char* captionFrame, engine::Array* covered, engine::Array* captions) {
    if (!cells) {
        return;
    }
    // The key is the reel and the value the row, so a reel has at most one cell here. Entries
    // whose value is not an Integer are skipped.
    for (const engine::Dictionary::Entry& entry : *cells) {
        const engine::Integer* row = dynamic_cast<const engine::Integer*>(entry.object.get());
        if (!row) {
            continue;
        }
        const int reel = entry.intKey;
        const int r = row->getValue();
        if (SymbolSprite* overlay = SymbolSprite::createWithSymbolType(symbolType)) {
            overlay->setAnchorPoint(engine::Point(0.5f, 0.0f));
            overlay->setPosition(cellBottomCentre(reel, r));
            node->addChild(overlay, 3);
            if (engine::Node* caption = addCaption(overlay, captionFrame)) {
                captions->addObject(caption);
            }
        }
        // The symbol is only collected here; it stays visible until the node's show hides it.
        if (ReelSprite* reelSprite = node->getReelSprite(reel)) {
            if (SymbolSprite* under = reelSprite->getSymbolSprite(r)) {
                covered->addObject(under);
            }
        }
        // Order 1 keeps the border below the overlay at order 3.
        if (SymbolBorderNode* border =
                SymbolBorderNode::createWithBorlderColor(PayLineColor::colorWithPayLineType(3))) {
            border->setAnchorPoint(engine::Point(0.5f, 0.5f));
            border->setPosition(cellCentre(reel, r));
            node->addChild(border, 1);
        }
    }
}

// Accepts a null array and passes over elements that are not nodes.
void setAllVisible(const engine::Array* nodes, bool visible) {
    if (!nodes) {
        return;
    }
    for (std::size_t i = 0; i < nodes->count(); ++i) {
        if (engine::Node* n = dynamic_cast<engine::Node*>(nodes->objectAtIndex(i))) {
            n->setVisible(visible);
        }
    }
}

} // namespace resultcells
