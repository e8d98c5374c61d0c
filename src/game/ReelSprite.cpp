/*
 * Drives one slot reel by sliding a strip node downwards and feeding symbols in at its top. Two
 * counters steer a spin: the number of symbols placed so far, which is also the next slot on the
 * strip, and the target slot that must come to rest in the bottom row. The frame update moves the
 * strip, recycles the symbol that left at the bottom and changes phase by strip position. Landing
 * plays the sound, bounces and then resets, which renumbers the strip from 0 so that the next spin
 * starts from the same state. Drawing is bracketed by a scissor set-up and its restoration.
 */
#include "game/ReelSprite.h"

#include "config/GameConfig.h"
#include "kit/QXResNumber.h"
#include "kit/RandomUtil.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "platform/GameSound.h"
#include "slots/SlotsDefine.h"
#include "slots/Symbol.h"

#include "engine/runtime/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/Renderer.h"

#include <algorithm>
#include <cmath>

using qorvex::QXResNumber;

namespace {

// The moving strip; its symbols all have z 0, so it visits them in order without a list.
class ReelStrip : public engine::Node {
public:
    static ReelStrip* create() {
        ReelStrip* strip = new ReelStrip();
        strip->init();
        return engine::autoreleased(strip);
    }
    void visit() override { symbolsprite::visitInOrder(this); }

private:
    ReelStrip() = default;
};

float symbolHeight() {
    return GameConfig::sharedGameConfig()->getSymbolSpriteHeight();
}

// Gives the user only once a spin result exists. The three stop getters therefore return null
// before that, and the strip is filled with random symbols instead.
GameUser* spunUser() {
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    return user && user->getSpinResult() ? user : nullptr;
}

// getPool returns a reference, so the empty answer for a type out of range must be an object that
// outlives the call.
const std::vector<engine::Ref<SymbolSprite>> kNoSymbols;

} // namespace

ReelSprite* ReelSprite::createWithReelType(int reelType) {
    ReelSprite* reel = new ReelSprite();
    if (!reel->initWithReelType(reelType)) {
        reel->release();
        return nullptr;
    }
    return engine::autoreleased(reel);
}

ReelSprite::~ReelSprite() = default;

bool ReelSprite::initWithReelType(int reelType) {
    if (!init()) {
        return false;
    }
    m_nReelType = reelType;
    // The target must be set before the strip is filled: with the initial 0, the first three
    // symbols would be taken for the drawn stops.
    setReelSpinCount(false, false, false);
    m_fStartSpeed = QXResNumber::create(225.0f, 225.0f, 300.0f, 300.0f, 500.0f)->floatValue();
    m_fAcceleration = QXResNumber::create(4000.0f, 4000.0f, 5600.0f, 5600.0f, 9000.0f)->floatValue();
    m_fDeceleration = QXResNumber::create(0.0f, 0.0f, 0.0f, 0.0f, 0.0f)->floatValue();
    m_fBounceDistance = QXResNumber::create(30.0f, 30.0f, 35.0f, 35.0f, 60.0f)->floatValue();
    m_fSpeed = m_fStartSpeed;
    GameConfig* config = GameConfig::sharedGameConfig();
    setContentSize(engine::Size(config->getSymbolSpriteWidth(), 3.0f * config->getSymbolSpriteHeight()));
    m_symbols.reserve(kStripSymbols + 1);
    for (std::vector<engine::Ref<SymbolSprite>>& pool : m_pool) {
        pool.reserve(kStripSymbols + 1);
    }
    m_pStrip = ReelStrip::create();
    m_pStrip->setAnchorPoint(engine::Point(0.0f, 0.0f));
    m_pStrip->setPosition(0.0f, 0.0f);
    addChild(m_pStrip);
    for (int i = 0; i < kStripSymbols; ++i) {
        addSymbolSprite();
    }
    return true;
}

void ReelSprite::startSpinAction(bool autoOrFree, bool extra) {
    if (m_nReelStatus != kReelStatusIdle) {
        return;
    }
    // The stop flag is cleared here and not in reset, so a second stop request has no effect until
    // another spin starts.
    m_bStop = false;
    m_bExtraSpin = extra;
    m_nReelStatus = kReelStatusAccelerating;
    m_fSpeed = m_fStartSpeed;
    setReelSpinCount(false, autoOrFree, extra);
    // Removing any earlier registration first keeps the reel from being updated twice a frame.
    unscheduleUpdate();
    scheduleUpdate();
    if (m_pDelegate) {
        m_pDelegate->reelSpriteDidStartSpinAction(this);
    }
}

void ReelSprite::stopSpinAction() {
    if (m_bStop) {
        return;
    }
    // Giving up the extra spin means that a reel stopped by the player lands with the ordinary
    // sound.
    m_bExtraSpin = false;
    m_bStop = true;
    setReelSpinCount(true, false, false);
}

void ReelSprite::setReelSpinCount(bool stopNow, bool second, bool extra) {
    (void)second;
    if (stopNow) {
        // Once the reel is stopping, the drawn symbols are already on the strip, so the target may
        // no longer move. Before that it is set ahead of the next slot: with 10 symbols placed and
        // reel type 2 it becomes 12, so two more random symbols come before the drawn ones.
        if (m_nReelStatus != kReelStatusStopping) {
            m_bPlayerStopped = true;
            m_nTargetCount = m_nAddedCount + m_nReelType;
        }
        return;
    }
    m_bPlayerStopped = false;
    // Reel type 1 gives 11 and type 2 gives 18, so higher types travel further and land later.
    m_nTargetCount = 7 * m_nReelType + 4;
    if (extra && m_nReelType == kReelTypeD) {
        m_nTargetCount = kSuspenseTargetD;
    } else if (extra && m_nReelType == kReelTypeE) {
        m_nTargetCount = kSuspenseTargetE;
    }
}

SymbolSprite* ReelSprite::getSymbolSprite(int payPosition) const {
    // The list runs from the bottom up while rows count from the top: row 1 is index 2 and row 3
    // is index 0. This matches the window when the reel is at rest.
    const int index = 3 - payPosition;
    if (payPosition < 1 || payPosition > 3 || index >= static_cast<int>(m_symbols.size())) {
        return nullptr;
    }
    return m_symbols[static_cast<std::size_t>(index)];
}

Symbol* ReelSprite::getSpinTopSymbol() const {
    GameUser* user = spunUser();
    return user ? user->getSpinTopSymbol(m_nReelType) : nullptr;
}

Symbol* ReelSprite::getSpinMiddleSymbol() const {
    GameUser* user = spunUser();
    return user ? user->getSpinMiddleSymbol(m_nReelType) : nullptr;
}

Symbol* ReelSprite::getSpinBottomSymbol() const {
    GameUser* user = spunUser();
    return user ? user->getSpinBottomSymbol(m_nReelType) : nullptr;
}

const std::vector<engine::Ref<SymbolSprite>>& ReelSprite::getPool(int symbolType) const {
    if (symbolType < kSymbolTypeBonus || symbolType > kSymbolTypeLast) {
        return kNoSymbols;
    }
    return m_pool[static_cast<std::size_t>(symbolType)];
}

int ReelSprite::getOwnedSymbolCount() const {
    std::size_t count = m_symbols.size();
    for (const std::vector<engine::Ref<SymbolSprite>>& pool : m_pool) {
        count += pool.size();
    }
    return static_cast<int>(count);
}

// Fills the next slot. The target slot and the two above it take the drawn bottom, middle and top
// stops, so a target of 11 puts them in slots 11, 12 and 13. Other slots, and stops without a
// result, get a random type.
void ReelSprite::addSymbolSprite() {
    Symbol* drawn = nullptr;
    if (m_nAddedCount == m_nTargetCount) {
        drawn = getSpinBottomSymbol();
    } else if (m_nAddedCount == m_nTargetCount + 1) {
        drawn = getSpinMiddleSymbol();
    } else if (m_nAddedCount == m_nTargetCount + 2) {
        drawn = getSpinTopSymbol();
    }
    int type = drawn ? drawn->getSymbolType() : RandomUtil::randomRangeInt(kSymbolTypeBonus, kSymbolTypeLast);
    // The type indexes the pool array below, so a value out of range is replaced before use.
    if (type < kSymbolTypeBonus || type > kSymbolTypeLast) {
        type = RandomUtil::randomRangeInt(kSymbolTypeBonus, kSymbolTypeLast);
    }
    std::vector<engine::Ref<SymbolSprite>>& pool = m_pool[static_cast<std::size_t>(type)];
    engine::Ref<SymbolSprite> symbol;
    if (!pool.empty()) {
        symbol = pool.front();
        pool.erase(pool.begin());
    } else {
        symbol = SymbolSprite::createWithSymbolType(type);
    }
    if (symbol) {
        symbol->setAnchorPoint(engine::Point(0.5f, 0.0f));
        // A slot's height on the strip is its number times the symbol height. The phase limits in
        // update count in configured cell heights, so the two heights have to agree.
        symbol->setPosition(symbol->getContentSize().width / 2.0f,
                            static_cast<float>(m_nAddedCount) * symbol->getContentSize().height);
        symbol->setTag(m_nAddedCount);
        // A pooled symbol is still a child of the strip and only needs showing; a new one has to
        // be added.
        if (symbol->getParent() == m_pStrip) {
            symbol->setVisible(true);
        } else {
            m_pStrip->addChild(symbol);
        }
        m_symbols.push_back(symbol);
    }
    ++m_nAddedCount;
}

void ReelSprite::removeSymbolSprite() {
    if (m_symbols.empty()) {
        return;
    }
    engine::Ref<SymbolSprite> bottom = m_symbols.front();
    m_symbols.erase(m_symbols.begin());
    // Off the strip: parked hidden on it, so the recycling of a spin adds and removes no node.
    bottom->setVisible(false);
    // The pool is chosen by the symbol's present type, which reset may have changed since it was
    // placed.
    m_pool[static_cast<std::size_t>(bottom->getSymbolType())].push_back(bottom);
}

void ReelSprite::updateSymbolNodePosition(float dt) {
    (void)dt;
    if (m_symbols.empty()) {
        return;
    }
    // Adding the strip's offset gives the symbol's height in the window; at minus one cell it is
    // wholly below the edge. Each call recycles at most one symbol, and removing before adding
    // lets the same sprite return at the top.
    if (m_symbols.front()->getPositionY() + m_pStrip->getPositionY() <= -symbolHeight()) {
        removeSymbolSprite();
        addSymbolSprite();
    }
}

void ReelSprite::update(float dt) {
    const float h = symbolHeight();
    switch (m_nReelStatus) {
    case kReelStatusAccelerating:
        m_fSpeed += m_fAcceleration * dt;
        m_pStrip->setPositionY(m_pStrip->getPositionY() - dt * m_fSpeed);
        updateSymbolNodePosition(dt);
        if (m_pStrip->getPositionY() <= -3.0f * h) {
            m_nReelStatus = kReelStatusRunning;
        }
        break;
    case kReelStatusRunning:
        m_pStrip->setPositionY(m_pStrip->getPositionY() - dt * m_fSpeed);
        updateSymbolNodePosition(dt);
        // For a target of 11 this is reached at minus 9 cells. Slot 8 has then just left and slot
        // 13 has been filled, so all three drawn stops are in place before the reel begins
        // stopping.
        if (m_pStrip->getPositionY() <= static_cast<float>(2 - m_nTargetCount) * h) {
            m_nReelStatus = kReelStatusStopping;
        }
        break;
    case kReelStatusStopping: {
        m_fSpeed -= m_fDeceleration * dt;
        m_pStrip->setPositionY(m_pStrip->getPositionY() - dt * m_fSpeed);
        updateSymbolNodePosition(dt);
        // The strip overshoots by the bounce distance. Setting it exactly to this value removes
        // the excess of the last frame, so that the bounce back ends on a whole cell.
        const float rest = -static_cast<float>(m_nTargetCount) * h - m_fBounceDistance;
        if (m_pStrip->getPositionY() <= rest || m_fSpeed <= 0.0f) {
            m_pStrip->setPositionY(rest);
            land();
        }
        break;
    }
    default:
        break;
    }
}

// The sound comes before reset, which clears the player stop flag it depends on. The status stays
// at stopping during the bounce, so a new spin cannot start until reset has run.
void ReelSprite::land() {
    unscheduleUpdate();
    playSpinEffect();
    m_pStrip->runAction(engine::Sequence::create(
        {engine::EaseSineOut::create(engine::MoveBy::create(0.2f, engine::Point(0.0f, m_fBounceDistance))),
         engine::CallFunc::create(this, engine::callSelector(&ReelSprite::reset))}));
}

void ReelSprite::reset() {
    m_nReelStatus = kReelStatusIdle;
    m_fSpeed = m_fStartSpeed;
    setReelSpinCount(false, false, false);
    m_nAddedCount = 0;
    const float h = symbolHeight();
    Symbol* drawn[3] = {getSpinBottomSymbol(), getSpinMiddleSymbol(), getSpinTopSymbol()};
    for (std::size_t i = 0; i < m_symbols.size(); ++i) {
        SymbolSprite* symbol = m_symbols[i];
        // Corrects a visible row that differs from the result; the two spare symbols above the
        // window keep their types.
        if (i < 3 && drawn[i] && drawn[i]->getSymbolType() != symbol->getSymbolType()) {
            symbol->updateSymbolType(drawn[i]->getSymbolType());
        }
        // Slots 11 to 15 become 0 to 4 while the strip goes from minus 11 cells to 0, so nothing
        // moves on screen. The count ends at the number of symbols on the strip, ready for the
        // next slot.
        symbol->setPosition(symbol->getPositionX(), static_cast<float>(i) * h);
        symbol->setTag(static_cast<int>(i));
        ++m_nAddedCount;
    }
    m_pStrip->setPositionY(0.0f);
    if (m_pDelegate) {
        // Told last, when the reel is idle and renumbered, so the delegate may start another spin
        // from this call.
        m_pDelegate->reelSpriteDidStopSpinAction(this);
    }
}

void ReelSprite::playSpinEffect() {
    // Of the reels the player stopped, only reel A makes a sound.
    if (m_bPlayerStopped && m_nReelType != kReelTypeA) {
        return;
    }
    bool special = false;
    if (m_bExtraSpin) {
        for (Symbol* symbol : {getSpinTopSymbol(), getSpinMiddleSymbol(), getSpinBottomSymbol()}) {
            const int type = symbol ? symbol->getSymbolType() : 0;
            special = special || type == kSymbolTypeScatter || type == kSymbolTypeBonus;
        }
    }
    GameSound::sharedGameSound()->playEffect(special ? kSoundEffectReelsBonus : kSoundEffectReelsStopSpin,
                                             false);
}

// Multiplies the scales of the reel and all its ancestors to size the window. Rotation is not
// included in the size.
engine::Rect ReelSprite::getViewRect() const {
    engine::Point origin = convertToWorldSpace(engine::Point(0.0f, 0.0f));
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    for (const engine::Node* parent = getParent(); parent; parent = parent->getParent()) {
        scaleX *= parent->getScaleX();
        scaleY *= parent->getScaleY();
    }
    const engine::Size& size = getContentSize();
    // With a negative scale the origin is the right edge. For an origin of 300, width 100 and
    // scale -2, the left edge becomes 100 and the width 200.
    if (scaleX < 0.0f) {
        origin.x += size.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0.0f) {
        origin.y += size.height * scaleY;
        scaleY = -scaleY;
    }
    return engine::Rect(origin.x, origin.y, size.width * scaleX, size.height * scaleY);
}

void ReelSprite::beforeDraw() {
    m_bClippingNested = false;
    engine::GLView* view = engine::Director::shared().getOpenGLView();
    if (!view) {
        return;
    }
    const engine::Rect window = getViewRect();
    if (!view->isScissorEnabled()) {
        view->setScissorInPoints(window.origin.x, window.origin.y, window.size.width, window.size.height);
        view->setScissorEnabled(true);
        return;
    }
    m_bClippingNested = true;
    m_savedScissorRect = view->getScissorRect();
    // Narrows the clip to the overlap of both rectangles: a window from 100 to 400 inside an outer
    // clip from 0 to 250 leaves 100 to 250. The test keeps the width and height from turning
    // negative.
    if (window.intersectsRect(m_savedScissorRect)) {
        const float left = std::max(window.getMinX(), m_savedScissorRect.getMinX());
        const float bottom = std::max(window.getMinY(), m_savedScissorRect.getMinY());
        const float right = std::min(window.getMaxX(), m_savedScissorRect.getMaxX());
        const float top = std::min(window.getMaxY(), m_savedScissorRect.getMaxY());
        view->setScissorInPoints(left, bottom, right - left, top - bottom);
    }
}

void ReelSprite::afterDraw() {
    engine::GLView* view = engine::Director::shared().getOpenGLView();
    if (!view) {
        return;
    }
    // A nested reel puts the outer rectangle back and leaves the scissor on, since whoever enabled
    // it still needs it. Otherwise the reel enabled it and turns it off.
    if (m_bClippingNested) {
        view->setScissorInPoints(m_savedScissorRect.origin.x, m_savedScissorRect.origin.y,
                                 m_savedScissorRect.size.width, m_savedScissorRect.size.height);
    } else {
        view->setScissorEnabled(false);
    }
}

void ReelSprite::visit() {
    if (!isVisible()) {
        return;
    }
    engine::Renderer& renderer = engine::Renderer::shared();
    renderer.pushMatrix();
    renderer.multiplyMatrix(nodeToParentTransform());
    // The strip is a child, so its visit must fall between beforeDraw and afterDraw to be clipped.
    beforeDraw();
    draw();
    for (const engine::Ref<engine::Node>& child : getChildren()) {
        child->visit();
    }
    afterDraw();
    renderer.popMatrix();
}
