/*
 * Runs the show shared by the reward nodes: initWithCells builds the overlays and collects the
 * covered reel symbols, startShowAction hides those symbols, and showActionDone brings them back.
 * Each start therefore needs its matching end, or the reels keep gaps.
 */
#include "game/RewardResultNode.h"

#include "game/ResultCells.h"

#include "model/DataSource.h"
#include "model/GameUser.h"
#include "platform/GameSound.h"

bool RewardResultNode::initWithCells(const engine::Dictionary* cells, int symbolType,
                                     const char* captionFrame, int sound, ReelSprite* a, ReelSprite* b,
                                     ReelSprite* c, ReelSprite* d, ReelSprite* e) {
    if (!ResultNode::init()) {
        return false;
    }
    setReelSprites(a, b, c, d, e);
    // Both arrays must exist before addRewardOverlays, which adds to them directly.
    m_pCoveredSymbols = engine::Array::create();
    m_pCaptions = engine::Array::create();
    m_nSound = sound;
    if (!DataSource::sharedDataSource()->getGameUser()->getCurrentSlots()) {
        return false;
    }
    resultcells::addRewardOverlays(this, cells, symbolType, captionFrame, m_pCoveredSymbols, m_pCaptions);
    return true;
}

float RewardResultNode::startShowAction() {
    setVisible(true);
    // Each caption is reset by runCaptionDrop, so the show can be repeated on every pass.
    for (std::size_t i = 0; i < m_pCaptions->count(); ++i) {
        resultcells::runCaptionDrop(static_cast<engine::Node*>(m_pCaptions->objectAtIndex(i)));
    }
    resultcells::setAllVisible(m_pCoveredSymbols, false);
    // The flag lives as long as the node, so repeated passes stay silent.
    if (!isSoundPlayed()) {
        setSoundPlayed(true);
        GameSound::sharedGameSound()->playEffect(static_cast<SoundEffect>(m_nSound), false);
    }
    return 2.0f;
}

void RewardResultNode::showActionDone() {
    resultcells::setAllVisible(m_pCoveredSymbols, true);
    setVisible(false);
}
