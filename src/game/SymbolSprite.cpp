/*
 * Shows a symbol type as a picture from the sprite frame cache, with the type number forming the
 * frame name. Creation fixes the node's size from the game configuration and centres the picture;
 * later type changes swap only the frame in that same sprite. Drawing bypasses the usual child
 * ordering through visitInOrder, which other nodes can share.
 */
#include "game/SymbolSprite.h"

#include "config/GameConfig.h"
#include "slots/SlotsDefine.h"

#include "engine/runtime/Renderer.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"

#include <string>

std::string symbolsprite::frameName(int symbolType) {
    return "Symbol/Symbol_" + std::to_string(symbolType) + ".png";
}

void symbolsprite::visitInOrder(engine::Node* node) {
    // Returning before pushMatrix keeps the matrix stack balanced, as the popMatrix below is
    // skipped too.
    if (!node->isVisible()) {
        return;
    }
    engine::Renderer& renderer = engine::Renderer::shared();
    renderer.pushMatrix();
    renderer.multiplyMatrix(node->nodeToParentTransform());
    // The node draws itself before its children, so they appear on top of it, all under the
    // transform just multiplied in.
    node->draw();
    for (const engine::Ref<engine::Node>& child : node->getChildren()) {
        child->visit();
    }
    renderer.popMatrix();
}

SymbolSprite* SymbolSprite::createWithSymbolType(int symbolType) {
    SymbolSprite* sprite = new SymbolSprite();
    if (!sprite->initWithSymbolType(symbolType)) {
        sprite->release();
        return nullptr;
    }
    return engine::autoreleased(sprite);
}

bool SymbolSprite::initWithSymbolType(int symbolType) {
    // The range is tested first, so a bad type fails before the base init runs.
    if (symbolType < kSymbolTypeBonus || symbolType > kSymbolTypeLast || !init()) {
        return false;
    }
    m_nSymbolType = symbolType;
    GameConfig* config = GameConfig::sharedGameConfig();
    setContentSize(engine::Size(config->getSymbolSpriteWidth(), config->getSymbolSpriteHeight()));
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(symbolsprite::frameName(symbolType));
    if (!picture) {
        return false;
    }
    picture->setAnchorPoint(engine::Point(0.5f, 0.5f));
    picture->setPosition(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
    addChild(picture);
    // A plain pointer is enough, because the child list holds the sprite in a Ref.
    m_pPicture = picture;
    return true;
}

void SymbolSprite::updateSymbolType(int symbolType) {
    if (symbolType == m_nSymbolType) {
        return;
    }
    // Stored before the lookup, so getSymbolType reports the new type even when the cache has no
    // frame for it.
    m_nSymbolType = symbolType;
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::shared().spriteFrameByName(symbolsprite::frameName(symbolType));
    if (frame && m_pPicture) {
        m_pPicture->setDisplayFrame(frame);
    }
}

void SymbolSprite::visit() {
    symbolsprite::visitInOrder(this);
}

std::string SymbolSprite::describe() const {
    return "symbol " + std::to_string(m_nSymbolType);
}
