/*
 * Shows the user's level and level progress as a number on a plate and a bar with a percentage.
 * init builds the sprites on the background and fills them from the user model. Later the holder
 * calls updateLevelLabel and updateLevelProgerss separately, and each reads the model afresh, so a
 * change of both needs both calls.
 */
#include "game/LevelNode.h"

#include "game/HubArt.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "ui/QXLabelSpriteFrame.h"

#include "kit/QXResPoint.h"

#include "engine/runtime/ProgressTimer.h"
#include "engine/runtime/Sprite.h"

#include <string>

namespace {

// Tag of the bar's growth, so that a new one replaces it.
const int kTagGrowth = 1;

GameUser* user() {
    return DataSource::sharedDataSource()->getGameUser();
}

// One point per design; the first two are each handed on twice, so the order p0, p4, p9 matters at
// the call.
engine::Point fits(const engine::Point& p0, const engine::Point& p4, const engine::Point& p9) {
    return qorvex::QXResPoint::create(p0, p0, p4, p4, p9)->getPoint();
}

} // namespace

LevelNode* LevelNode::create() {
    LevelNode* node = new LevelNode();
    return engine::autoreleasedIf(node, node->init());
}

bool LevelNode::init() {
    if (!engine::Node::init()) {
        return false;
    }
    m_pBackground = hubart::frame("Common/levelBg.png");
    m_pBackground->setAnchorPoint(engine::Point(0, 0));
    m_pBackground->setPosition(0, 0);
    addChild(m_pBackground);
    const engine::Size size = m_pBackground->getContentSize();
    setContentSize(size);
    const float w = size.width;
    const float h = size.height;

    m_pPercentLabel = QXLabelSpriteFrame::create("", "Common/expNumber/", "Common/Common.pvr.ccz");
    m_pLevelLabel = QXLabelSpriteFrame::create("", "Common/levelNumber/", "Common/Common.pvr.ccz");
    engine::Sprite* barPicture = hubart::frame("Common/levelProgress.png");
    m_pLevelProgress = engine::ProgressTimer::create(barPicture);
    // Later updates use these three without a null check, so init fails when one is missing. The
    // frame sprites are not tested because hubart::frame falls back to an empty one.
    if (!m_pPercentLabel || !m_pLevelLabel || !m_pLevelProgress) {
        return false;
    }
    qorvex::QXResPoint* offset = qorvex::QXResPoint::create();
    offset->setPoint(engine::Point(-4, 0), qorvex::kQXFitResolution_768x1024);
    offset->setPoint(engine::Point(-2, 0), qorvex::kQXFitResolution_320x480);
    offset->setPoint(engine::Point(-4, 0), qorvex::kQXResolution_768x1280);
    m_pPercentLabel->setCharacterOffset(offset->getPoint());
    m_pPercentLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_pPercentLabel->setPosition(w / 2, h / 2);
    // Drawing order on the background: the bar at 1, the percentage at 2 above the fill, the level
    // plate at 3 on top.
    m_pBackground->addChild(m_pPercentLabel, 2);

    m_pLevelProgress->setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_pLevelProgress->setMidpoint(engine::Point(0, 0));
    m_pLevelProgress->setBarChangeRate(engine::Point(1, 0));
    m_pLevelProgress->setPosition(w / 2, h / 2);
    m_pBackground->addChild(m_pLevelProgress, 1);

    engine::Sprite* plate = hubart::frame("Common/levelLabelBg.png");
    plate->setPosition(fits(engine::Point(5, h / 2), engine::Point(12.5f, h / 2), engine::Point(10, h / 2)));
    m_pBackground->addChild(plate, 3);
    m_pLevelLabel->setCharacterOffset(fits(engine::Point(-5, 0), engine::Point(-6, 0), engine::Point(-6, 0)));
    m_pLevelLabel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_pLevelLabel->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(m_pLevelLabel);

    const float progress = static_cast<float>(user()->getLevelProgress());
    // The first value is set directly, so a new node shows its bar already filled instead of
    // growing from zero.
    m_pLevelProgress->setPercentage(progress);
    m_pPercentLabel->setString((std::to_string(static_cast<long long>(progress)) + "%").c_str());
    updateLevelLabel();
    return true;
}

void LevelNode::updateLevelLabel() {
    m_pLevelLabel->setString(std::to_string(user()->getLevel()).c_str());
}

void LevelNode::updateLevelProgerss() {
    const long long progress = user()->getLevelProgress();
    // The old growth is stopped first, or two actions would set the percentage in turn. The new
    // one starts from what the bar shows now: if a growth from 20 to 60 is cut off at 40, the next
    // begins at 40 without a jump. When progress falls, say from 90 to 5, the bar runs back down.
    m_pLevelProgress->stopActionByTag(kTagGrowth);
    engine::Action* growth =
        engine::ProgressFromTo::create(0.5f, m_pLevelProgress->getPercentage(), static_cast<float>(progress));
    growth->setTag(kTagGrowth);
    m_pLevelProgress->runAction(growth);
    m_pPercentLabel->setString((std::to_string(progress) + "%").c_str());
}
