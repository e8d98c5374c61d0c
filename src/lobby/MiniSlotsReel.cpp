/*
 * Runs one reel as a vertical strip of digit sprites that slides behind a window one cell high.
 * startSpinAction stacks symbols upwards until the strip holds the spin count, gives the last one
 * added the result, and moves the strip down; reset then strips it back to its last symbol and
 * reports to the callback. Spin count and result have to be set before the start, because they are
 * read while the strip is filled. Sprites that leave the strip wait in a pool for their digit, and
 * later fills draw from there first.
 */
#include "lobby/MiniSlotsReel.h"

#include "lobby/ArtBoard.h"

#include "kit/QXResolutionHelper.h"
#include "kit/RandomUtil.h"
#include "platform/GameSound.h"

#include "engine/base/String.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/Sprite.h"

namespace {

std::string symbolFrame(int digit) {
    return "LobbyLayer/MiniSlots/Symbol/" + std::to_string(digit) + ".png";
}

// One symbol cell in points: given in art pixels of the resolution, divided by its scale.
engine::Size cellSizeForResolution() {
    using qorvex::QXResolutionHelper;
    const qorvex::QXResolutionType type = QXResolutionHelper::sharedResolutionHelper()->getResolutionType();
    // Size and art type have to change together, because the size is divided by the scale of the
    // same art. Resolutions without a case of their own use the 768x1280 figures.
    engine::Size art(59.0f, 55.0f);
    qorvex::QXResolutionType artType = qorvex::kQXResolution_768x1280;
    if (type == qorvex::kQXResolution_1536x2048) {
        art = engine::Size(111.0f, 105.0f);
        artType = type;
    } else if (type == qorvex::kQXResolution_640x960) {
        art = engine::Size(54.0f, 49.0f);
        artType = type;
    }
    const float scale = QXResolutionHelper::getFitContentScale(artType);
    return engine::Size(art.width / scale, art.height / scale);
}

} // namespace

MiniSlotsReel* MiniSlotsReel::create() {
    auto* reel = new MiniSlotsReel();
    return engine::autoreleasedIf(reel, reel->init());
}

bool MiniSlotsReel::init() {
    if (!Node::init()) {
        return false;
    }
    m_cellSize = cellSizeForResolution();
    setContentSize(m_cellSize);
    m_pStripSymbols = engine::Array::create();
    m_pSymbolPool = engine::Dictionary::create();
    for (int digit = 0; digit < kSymbolPoolDigits; ++digit) {
        // One pool for each digit exists from the start, so lookups for 0 to 9 find an array, even
        // if an empty one.
        m_pSymbolPool->setObject(engine::Array::create(), digit);
    }
    engine::Node* strip = engine::Node::create();
    strip->setAnchorPoint(engine::Point(0.0f, 0.0f));
    strip->setPosition(0.0f, 0.0f);
    addChild(strip);
    m_pStrip = strip;
    // The first symbol is the 1st of a one-symbol spin: the current result.
    addSymbolSprite();
    return true;
}

void MiniSlotsReel::setReelSpinResult(int digit) {
    m_nSpinResult = digit < 0 ? 0 : (digit > 9 ? 9 : digit);
}

// The target is kept as a plain pointer that does not hold it alive. It must outlive the reel's
// use of it or be cleared by passing nulls, which reset checks for.
void MiniSlotsReel::setDidFinishCallBack(engine::Object* target, engine::CallSelector selector) {
    m_pFinishTarget = target;
    m_finishSelector = selector;
}

engine::Ref<engine::Sprite> MiniSlotsReel::takeSymbol(int digit) {
    auto* pool = engine::cast<engine::Array>(m_pSymbolPool->objectForKey(digit));
    if (pool && !pool->empty()) {
        // The reference is taken before the sprite leaves the pool, since the pool may be the last
        // one holding it.
        engine::Ref<engine::Sprite> symbol(engine::cast<engine::Sprite>(pool->objectAtIndex(0)));
        pool->removeObjectAtIndex(0);
        return symbol;
    }
    engine::Sprite* symbol = ArtBoard::frame(symbolFrame(digit));
    // The tag is the sprite's record of its digit: returnSymbol picks the pool by it and
    // getShownDigit reads it.
    symbol->setTag(digit);
    return symbol;
}

void MiniSlotsReel::returnSymbol(engine::Sprite* symbol) {
    if (auto* pool = engine::cast<engine::Array>(m_pSymbolPool->objectForKey(symbol->getTag()))) {
        pool->addObject(symbol);
    }
}

void MiniSlotsReel::addSymbolSprite() {
    // The symbol that completes the spin count gets the result, the others a random digit. With a
    // count of 20, symbols 2 to 19 are random and the 20th, added when 19 are present, is the
    // result.
    const int digit =
        (m_nSymbolsAdded + 1 == m_nSpinCount) ? m_nSpinResult : RandomUtil::randomRangeInt(0, 9);
    engine::Ref<engine::Sprite> symbol = takeSymbol(digit);
    symbol->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // Each symbol sits one cell above the one before. With cells 50 high the third symbol, added
    // when 2 are present, is centred at 25 + 100 = 125.
    symbol->setPosition(m_cellSize.width / 2, m_cellSize.height / 2 + m_cellSize.height * m_nSymbolsAdded);
    m_pStrip->addChild(symbol);
    m_pStripSymbols->addObject(symbol);
    ++m_nSymbolsAdded;
}

void MiniSlotsReel::startSpinAction() {
    // A start during a spin is ignored, so the strip is not extended while it moves.
    if (m_nReelStatus != kMiniSlotsReelIdle) {
        return;
    }
    // The symbol left from the last spin counts as the first, so filling goes on above it and the
    // picture does not jump at the start.
    while (m_nSymbolsAdded < m_nSpinCount) {
        addSymbolSprite();
    }
    m_nReelStatus = kMiniSlotsReelSpinning;
    const float seconds = m_nSpinCount * kSecondsPerSymbol;
    // The first symbol is already in the window, so the strip travels one cell less than the
    // count: 20 symbols move it 19 cells down in 20 * 0.04 = 0.8 s.
    const engine::Point end(0.0f, (1 - m_nSpinCount) * m_cellSize.height);
    m_pStrip->runAction(engine::Sequence::create({
        engine::EaseSineInOut::create(engine::MoveTo::create(seconds, end)),
        engine::CallFunc::create([this] { reset(); }),
    }));
}

void MiniSlotsReel::reset() {
    GameSound::sharedGameSound()->playEffect(kSoundEffectReelsStopSpin, false);
    m_nReelStatus = kMiniSlotsReelIdle;
    // When reset is called before the scroll has ended, this also drops the pending call that
    // would run it a second time.
    m_pStrip->stopAllActions();
    engine::Ref<engine::Sprite> last(engine::cast<engine::Sprite>(m_pStripSymbols->lastObject()));
    for (engine::Object* item : *engine::Array::createWithArray(m_pStripSymbols)) {
        auto* symbol = engine::cast<engine::Sprite>(item);
        if (symbol != last.get()) {
            // The sprite leaves its parent before it is pooled, because a node can have only one
            // parent and will be added to the strip again later. The arrays still hold it in
            // between.
            symbol->removeFromParentAndCleanup(true);
            returnSymbol(symbol);
        }
    }
    m_pStripSymbols->removeAllObjects();
    if (last) {
        last->setPosition(m_cellSize.width / 2, m_cellSize.height / 2);
        m_pStripSymbols->addObject(last);
    }
    // The strip goes up by as many cells as the last symbol was moved down, so after a full scroll
    // the visible digit stays where it is.
    m_pStrip->setPosition(0.0f, 0.0f);
    m_nSymbolsAdded = 1;
    // The callback comes last, when the reel is idle and tidy again, so it may set up and start
    // the next spin at once.
    if (m_pFinishTarget && m_finishSelector) {
        (m_pFinishTarget->*m_finishSelector)();
    }
}

// While spinning this already gives the digit of the topmost symbol, before it has scrolled into
// view. An empty strip gives -1.
int MiniSlotsReel::getShownDigit() const {
    auto* last = engine::cast<engine::Sprite>(m_pStripSymbols->lastObject());
    return last ? last->getTag() : -1;
}

engine::Rect MiniSlotsReel::getViewRect() const {
    return ViewScissor::viewRect(this, m_cellSize);
}

void MiniSlotsReel::beforeDraw() {
    m_scissor.begin(getViewRect());
}

void MiniSlotsReel::afterDraw() {
    m_scissor.end();
}

// The scissor is opened and closed around the drawing of the children, so the clipping does not
// reach nodes drawn later. A hidden reel returns before touching it.
void MiniSlotsReel::visit() {
    if (!isVisible()) {
        return;
    }
    beforeDraw();
    Node::visit();
    afterDraw();
}
