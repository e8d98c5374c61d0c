/*
 * Builds the whole picture of one winning line at creation and afterwards only shows, animates and
 * hides it. The init walks the cells of the run, filling the lists of overlays, captions, borders
 * and covered reel symbols, while the same cells are cut out of the line's path. startShowAction
 * then works from those lists and hides the reel symbols under the overlays. showActionDone must
 * follow it, since that is where the reel symbols become visible again.
 */
#include "game/SymbolResultNode.h"

#include "game/PayLineColor.h"
#include "game/PayLineSprite.h"
#include "game/ReelSprite.h"
#include "game/ResultCells.h"
#include "game/SymbolBorderNode.h"
#include "game/SymbolSprite.h"

#include "model/DataSource.h"
#include "model/GameUser.h"
#include "platform/GameSound.h"
#include "slots/PayLine.h"
#include "slots/PayLineResult.h"
#include "slots/Slots.h"
#include "slots/SlotsDefine.h"
#include "slots/Symbol.h"

#include "engine/runtime/Actions.h"
#include "engine/runtime/ClippingNode.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/DrawNode.h"

SymbolResultNode* SymbolResultNode::createWithPayLineResult(PayLineResult* result, ReelSprite* a,
                                                            ReelSprite* b, ReelSprite* c, ReelSprite* d,
                                                            ReelSprite* e) {
    SymbolResultNode* node = new SymbolResultNode();
    return engine::autoreleasedIf(node, node->initWithPayLineResult(result, a, b, c, d, e));
}

bool SymbolResultNode::initWithPayLineResult(PayLineResult* result, ReelSprite* a, ReelSprite* b,
                                             ReelSprite* c, ReelSprite* d, ReelSprite* e) {
    if (!ResultNode::init()) {
        return false;
    }
    setReelSprites(a, b, c, d, e);
    m_pCoveredSymbols = engine::Array::create();
    m_pOverlays = engine::Array::create();
    m_pWildCaptions = engine::Array::create();
    m_pBorders = engine::Array::create();
    Slots* slots = DataSource::sharedDataSource()->getGameUser()->getCurrentSlots();
    if (!slots || !result) {
        return false;
    }
    m_nPayLineType = result->getPayLineType();
    PayLine* line = slots->getPayLineWithType(m_nPayLineType);
    engine::Array* symbols = slots->getPayLineSymbol(m_nPayLineType);
    if (!line || !symbols) {
        return false;
    }

    // The line's path shows everywhere but inside the bordered cells.
    engine::DrawNode* stencil = engine::DrawNode::create();
    // The stencil is still empty here; the loop below adds one rectangle for each bordered cell.
    // Inverting the clipper makes those rectangles holes, so the path is drawn only outside them.
    engine::ClippingNode* clipper = engine::ClippingNode::create(stencil);
    clipper->setContentSize(engine::Director::shared().getWinSize());
    clipper->setAnchorPoint(engine::Point(0.0f, 0.0f));
    clipper->setPosition(0.0f, 0.0f);
    clipper->setInverted(true);
    addChild(clipper);

    // The reward type serves as the length of the run, capped at the five reels. A reward type of
    // 3 visits i = 0 to 2, thus reels 1 to 3; zero or less visits no cell and leaves just the
    // path.
    const int run = std::min(result->getRewardType(), 5);
    for (int i = 0; i < run; ++i) {
        // Reels count from 1, while pay positions and the symbol array count from 0.
        const int reel = i + 1;
        const int row = line->getPayPosition(i);
        const engine::Point centre = resultcells::cellCentre(reel, row);
        const Symbol* symbol =
            dynamic_cast<const Symbol*>(symbols->objectAtIndex(static_cast<std::size_t>(i)));
        const int type = symbol ? symbol->getSymbolType() : kSymbolTypeNone;
        // A type that SymbolSprite refuses gives null and the cell goes without an overlay, but
        // its border is still made below.
        if (SymbolSprite* overlay = SymbolSprite::createWithSymbolType(type)) {
            overlay->setAnchorPoint(engine::Point(0.5f, 0.5f));
            overlay->setPosition(centre);
            // Order 3 keeps the symbol above its border at 2, and both above the clipped path,
            // whose clipper was added without an order.
            addChild(overlay, 3);
            m_pOverlays->addObject(overlay);
            if (type == kSymbolTypeWild) {
                if (engine::Node* caption = resultcells::addCaption(overlay, "Symbol/wild.png")) {
                    m_pWildCaptions->addObject(caption);
                }
                m_bHasWild = true;
            }
        }
        if (ReelSprite* reelSprite = getReelSprite(reel)) {
            if (symbol) {
                // Only collected here. The symbol stays visible on the reel until startShowAction
                // hides it.
                if (SymbolSprite* under = reelSprite->getSymbolSprite(row)) {
                    m_pCoveredSymbols->addObject(under);
                }
            }
        }
        if (SymbolBorderNode* border = SymbolBorderNode::createWithBorlderColor(
                PayLineColor::colorWithPayLineType(m_nPayLineType))) {
            border->setAnchorPoint(engine::Point(0.5f, 0.5f));
            border->setPosition(centre);
            addChild(border, 2);
            m_pBorders->addObject(border);
            const engine::Size& size = border->getContentSize();
            // The border is anchored at its middle, so its rectangle reaches half its size to each
            // side of the centre. A 60 by 40 border centred on (100, 80) gives x from 70 to 130
            // and y from 60 to 100. The clipper sits at the origin with a zero anchor, so these
            // coordinates need no conversion.
            const engine::Point corners[4] = {
                engine::Point(centre.x - size.width / 2.0f, centre.y - size.height / 2.0f),
                engine::Point(centre.x + size.width / 2.0f, centre.y - size.height / 2.0f),
                engine::Point(centre.x + size.width / 2.0f, centre.y + size.height / 2.0f),
                engine::Point(centre.x - size.width / 2.0f, centre.y + size.height / 2.0f)};
            const engine::Color4F white(1.0f, 1.0f, 1.0f, 1.0f);
            stencil->drawPolygon(corners, 4, white, 1.0f, white);
        }
    }
    // Without a path sprite the node is still valid: m_pPayLineSprite stays null and the cells
    // show alone.
    if (PayLineSprite* path = PayLineSprite::createWithPayLineType(m_nPayLineType)) {
        path->setAnchorPoint(engine::Point(0.0f, 0.0f));
        path->setPosition(0.0f, 0.0f);
        clipper->addChild(path, 1);
        m_pPayLineSprite = path;
    }
    return true;
}

float SymbolResultNode::startShowAction() {
    setVisible(true);
    for (std::size_t i = 0; i < m_pWildCaptions->count(); ++i) {
        resultcells::runCaptionDrop(static_cast<engine::Node*>(m_pWildCaptions->objectAtIndex(i)));
    }
    for (std::size_t i = 0; i < m_pOverlays->count(); ++i) {
        SymbolSprite* overlay = static_cast<SymbolSprite*>(m_pOverlays->objectAtIndex(i));
        // Wild overlays don't pulse; their captions have already been started by the loop above.
        if (overlay->getSymbolType() == kSymbolTypeWild) {
            continue;
        }
        // A repeated show may catch an overlay in mid-pulse, so the old actions are stopped and
        // the scale reset before the new sequence starts. The four steps of 0.3 s take 1.2 s,
        // which ends inside the 2 s returned below.
        overlay->stopAllActions();
        overlay->setScale(1.0f);
        overlay->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.3f, 1.1f), engine::ScaleTo::create(0.3f, 1.0f),
             engine::ScaleTo::create(0.3f, 1.1f), engine::ScaleTo::create(0.3f, 1.0f)}));
    }
    resultcells::setAllVisible(m_pCoveredSymbols, false);
    if (m_bHasWild) {
        playWildEffect();
    }
    // The duration is only reported; nothing here schedules showActionDone, so the caller has to
    // time it.
    return 2.0f;
}

void SymbolResultNode::showActionDone() {
    resultcells::setAllVisible(m_pCoveredSymbols, true);
    setVisible(false);
}

void SymbolResultNode::playWildEffect() {
    // The flag is set at the first play, so showing the line again stays silent for as long as the
    // flag remains set.
    if (isSoundPlayed()) {
        return;
    }
    setSoundPlayed(true);
    GameSound::sharedGameSound()->playEffect(kSoundEffectSymbolWild, false);
}
