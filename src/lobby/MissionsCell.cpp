/*
 * Draws one mission as a table row and carries out its claim. init builds the parts once, and
 * reloadWithAchievementData fills them from a mission, so a reused cell can take on another one.
 * The mission kept by the last reload is the one that claimMenuItemAction works on. A claim sends
 * copies of the reward badges flying over the running scene, switches the row to its finished look
 * and leaves the payment to AchievementController; the flight is only for show and the payment
 * does not wait for it.
 */
#include "lobby/MissionsCell.h"

#include "lobby/ArtBoard.h"
#include "lobby/MissionRewardNode.h"

#include "ui/IgnoreMoveMenu.h"
#include "ui/QXLabelBMFont.h"

#include "model/AchievementController.h"
#include "model/AchievementData.h"
#include "model/DataSource.h"
#include "model/GameUser.h"

#include "platform/GameSound.h"

#include "kit/QXLanguageHelper.h"
#include "kit/QXResolutionHelper.h"
#include "kit/TextKeys.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scene.h"

namespace {

float artUnit() {
    return 1.0f / qorvex::QXResolutionHelper::getFitContentScale(qorvex::kQXResolution_768x1280);
}

bool isChinese() {
    const int language = qorvex::QXLanguageHelper::getCurrentLanguage();
    return language == qorvex::kQXLanguageSimplifiedChinese ||
           language == qorvex::kQXLanguageTraditionalChinese;
}

// A reward entry's type and count; false for an entry without both.
bool readReward(engine::Object* entry, int* type, int* count) {
    auto* reward = engine::cast<engine::Dictionary>(entry);
    auto* typeValue = reward ? engine::cast<engine::Integer>(reward->objectForKey("rewardType")) : nullptr;
    auto* countValue = reward ? engine::cast<engine::Integer>(reward->objectForKey("rewardCount")) : nullptr;
    // Both values are checked before either output is written, so on false the caller's variables
    // are unchanged.
    if (!typeValue || !countValue) {
        return false;
    }
    *type = typeValue->getValue();
    *count = countValue->getValue();
    return true;
}

// Takes the place in art pixels and starts with an empty text. The result is null when the label
// cannot be made, so callers check it before use.
QXLabelBMFont* label(const char* font, float x, float y, const engine::Point& anchor) {
    QXLabelBMFont* text = QXLabelBMFont::create("", ArtBoard::localizedFontFile(font).c_str());
    if (text) {
        text->setAnchorPoint(anchor);
        text->setPosition(x * artUnit(), y * artUnit());
    }
    return text;
}

} // namespace

MissionsCell* MissionsCell::create(const char* reuseIdentifier, AchievementData* data) {
    auto* cell = new MissionsCell();
    return engine::autoreleasedIf(cell, cell->init(reuseIdentifier, data));
}

// The end of the badge flight in scene coordinates. It is fixed on the screen and does not depend
// on where the row is.
engine::Point MissionsCell::rewardTarget() {
    return engine::Point(670.0f * artUnit(), 726.0f * artUnit());
}

bool MissionsCell::init(const char* reuseIdentifier, AchievementData* data) {
    if (!QXTableLayerCell::init(reuseIdentifier)) {
        return false;
    }
    const float unit = artUnit();
    const engine::Size size(kArtWidth * unit, kArtHeight * unit);
    setContentSize(size);
    // Remembers the reward badges apart from the other children, so a reload can remove just
    // these.
    m_pRewardNodes = engine::Array::create();

    engine::Sprite* background = ArtBoard::frame("MissionsAlert/cellBg.png");
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background, -1);

    m_pMenu = IgnoreMoveMenu::create();
    m_pMenu->setPosition(0.0f, 0.0f);
    m_pMenu->setTouchPriority(-148);
    addChild(m_pMenu, 100);

    // The pressed look is the normal picture darkened to 200 / 255, about 78 percent. It needs a
    // second sprite because each state of the item is a node of its own.
    engine::Sprite* pressed = ArtBoard::frame("MissionsAlert/button_get_1.png");
    pressed->setColor(engine::Color3B(200, 200, 200));
    m_pClaimMenuItem =
        engine::MenuItemSprite::create(ArtBoard::frame("MissionsAlert/button_get_1.png"), pressed,
                                       ArtBoard::frame("MissionsAlert/button_get_2.png"), this,
                                       engine::menuSelector(&MissionsCell::claimMenuItemAction));
    // Claim button, finished mark and progress text share this spot at the right end of the row;
    // the mission's status decides which one shows.
    m_pClaimMenuItem->setPosition(790.0f * unit, 87.0f * unit);
    m_pClaimMenuItem->setScale(0.7f);
    m_pClaimMenuItem->setName("MissionClaimButton");
    m_pMenu->addChild(m_pClaimMenuItem);

    m_pIconSprite = ArtBoard::frame("MissionsAlert/icon_2.png");
    m_pIconSprite->setPosition(80.0f * unit, size.height / 2);
    addChild(m_pIconSprite);
    m_pProgressBar = engine::ProgressTimer::create(ArtBoard::frame("MissionsAlert/icon_1.png"));
    m_pProgressBar->setMidpoint(engine::Point(0.0f, 0.0f));
    m_pProgressBar->setBarChangeRate(engine::Point(0.0f, 1.0f));
    // Lies exactly over the icon and is added after it, so the part it reveals covers the picture
    // beneath.
    m_pProgressBar->setPosition(m_pIconSprite->getPosition());
    addChild(m_pProgressBar);

    m_pTitleLabel = label("Font/MissionTitle", 170, 135, engine::Point(0.0f, 0.5f));
    m_pDescriptionLabel = label("Font/MissionContent", 170, 95, engine::Point(0.0f, 0.5f));
    m_pProgressLabel = label("Font/MissionContent", 790, 82.5f, engine::Point(0.5f, 0.5f));
    for (QXLabelBMFont* text : {m_pTitleLabel.get(), m_pDescriptionLabel.get(), m_pProgressLabel.get()}) {
        if (text) {
            addChild(text);
        }
    }
    // The progress text has two lines of different length, which are centred on each other.
    if (m_pProgressLabel) {
        m_pProgressLabel->setAlignment(kQXTextAlignmentCenter);
    }
    m_pFinishedSprite = ArtBoard::frame("MissionsAlert/finished.png");
    m_pFinishedSprite->setPosition(790.0f * unit, 82.5f * unit);
    addChild(m_pFinishedSprite);
    if (QXLabelBMFont* caption = label("Font/MissionContent", 170, 46, engine::Point(0.0f, 0.5f))) {
        engine::String* text = qorvex::localizedText(qorvex::AchievementText::kAchievementReward);
        caption->setString(text ? text->getCString() : "");
        addChild(caption);
    }
    // Comes last because the reload uses the progress bar, claim button and finished mark without
    // checking them. With null data it returns at once, and the cell is still created, only
    // unfilled.
    reloadWithAchievementData(data);
    return true;
}

void MissionsCell::setAchievementData(AchievementData* data) {
    if (data != m_pAchievementData.get()) {
        m_pAchievementData = data;
    }
}

// Start of a reward slot in art pixels. The step of 165 leaves 5 between badges 160 wide; outside
// Chinese, slot 2 begins at 290 + 330 = 620. Chinese starts 50 further left. Both the row and the
// claim flight use this, so a flying badge starts on top of the one it copies.
engine::Point MissionsCell::rewardPlace(int index) const {
    const float x = (isChinese() ? 240.0f : 290.0f) + 165.0f * index;
    return engine::Point(x * artUnit(), 46.0f * artUnit());
}

void MissionsCell::reloadWithAchievementData(AchievementData* data) {
    // Null leaves the row and its mission as they were.
    if (!data) {
        return;
    }
    setAchievementData(data);
    engine::String* title = data->getTitle();
    engine::String* description = data->getDescription();
    if (m_pTitleLabel) {
        // A missing text is replaced by an empty one, so a reused cell does not keep the words of
        // its former mission.
        m_pTitleLabel->setString(title ? title->getCString() : "");
    }
    if (m_pDescriptionLabel) {
        m_pDescriptionLabel->setString(description ? description->getCString() : "");
    }

    // The badges of the former mission leave the row first. The array is emptied only after the
    // loop, as it must not change while it is walked.
    for (engine::Object* item : *m_pRewardNodes) {
        engine::cast<engine::Node>(item)->removeFromParentAndCleanup(true);
    }
    m_pRewardNodes->removeAllObjects();
    int index = 0;
    for (engine::Object* entry : *data->getRewardArray()) {
        int type = 0;
        int count = 0;
        // An unreadable entry does not use up a slot, so the badges after it close the gap.
        // claimMenuItemAction skips in the same way to keep the slots equal.
        if (!readReward(entry, &type, &count)) {
            continue;
        }
        if (MissionRewardNode* badge = MissionRewardNode::createWithRewardType(type, count)) {
            badge->setAnchorPoint(engine::Point(0.0f, 0.5f));
            badge->ignoreAnchorPointForPosition(false);
            badge->setPosition(rewardPlace(index));
            addChild(badge);
            m_pRewardNodes->addObject(badge);
        }
        // Counts on even if the badge could not be made, so later rewards keep the slots that the
        // claim flight computes for them.
        ++index;
    }

    m_pProgressBar->setPercentage(static_cast<float>(data->getPercentage()));
    // Each known status sets the visibility of all three parts, because a reused cell may still
    // show those of another status. An unknown status leaves them as they are.
    switch (data->getAchievementStatus()) {
    case kAchievementStatusCompleted:
        m_pClaimMenuItem->setVisible(true);
        m_pFinishedSprite->setVisible(false);
        if (m_pProgressLabel) {
            m_pProgressLabel->setVisible(false);
        }
        break;
    case kAchievementStatusClaimed:
        m_pClaimMenuItem->setVisible(false);
        m_pFinishedSprite->setVisible(true);
        if (m_pProgressLabel) {
            m_pProgressLabel->setVisible(false);
        }
        break;
    case kAchievementStatusInProgress:
        m_pClaimMenuItem->setVisible(false);
        m_pFinishedSprite->setVisible(false);
        if (m_pProgressLabel) {
            engine::String* word = qorvex::localizedText(qorvex::AchievementText::kAchievementInProgress);
            engine::String* progress = data->getProgress();
            // A missing word or progress becomes empty text, while the line break stays, so the
            // other part keeps its line.
            const std::string text = (word ? word->getString() : std::string()) + "\n" +
                                     (progress ? progress->getString() : std::string());
            m_pProgressLabel->setString(text.c_str());
            m_pProgressLabel->setVisible(true);
        }
        break;
    default:
        break;
    }
}

void MissionsCell::claimMenuItemAction(engine::Object*) {
    AchievementData* mission = m_pAchievementData;
    // Only a completed mission can be claimed. Once the model has marked it claimed, a second tap
    // ends here and is not paid again.
    if (!mission || mission->getAchievementStatus() != kAchievementStatusCompleted) {
        return;
    }
    // Holds the mission to the end of this method, even if the claim should lead to this cell
    // being given another one.
    engine::Ref<AchievementData> keep(mission);
    GameSound::sharedGameSound()->playEffect(kSoundEffectButtonTap, false);
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    const engine::Point target = rewardTarget();
    int index = 0;
    for (engine::Object* entry : *mission->getRewardArray()) {
        int type = 0;
        int count = 0;
        if (!readReward(entry, &type, &count)) {
            continue;
        }
        // Without a running scene no badges fly, but the claim below still goes through.
        MissionRewardNode* badge = scene ? MissionRewardNode::createWithRewardType(type, count) : nullptr;
        if (badge) {
            // The flying badge belongs to the scene and not to the row, so its start is converted
            // to world coordinates. It can thus leave the table's area and goes on when the row is
            // reloaded.
            const engine::Point start = convertToWorldSpace(rewardPlace(index));
            badge->setAnchorPoint(engine::Point(0.0f, 0.5f));
            badge->ignoreAnchorPointForPosition(false);
            badge->setPosition(start);
            // The corner lies straight above or below the start at the target's height, and the
            // control points are halfway to it from both ends. From (100, 200) to (600, 700) the
            // corner is (100, 700) and the points are (100, 450) and (350, 700), so the badge
            // leaves vertically and arrives sideways.
            const engine::Point corner(start.x, target.y);
            engine::BezierConfig path;
            path.controlPoint1 = (corner + start) * 0.5f;
            path.controlPoint2 = (corner + target) * 0.5f;
            path.endPosition = target;
            // Flight and shrinking run together, and the fade waits for the longer of the two. The
            // badge then removes itself, so nobody has to keep track of it.
            badge->runAction(engine::Sequence::create({
                engine::Spawn::create({engine::BezierTo::create(kFlySeconds, path),
                                       engine::ScaleTo::create(kShrinkSeconds, 0.5f)}),
                engine::FadeOut::create(kFadeSeconds),
                engine::RemoveSelf::create(),
            }));
            scene->addChild(badge, 1000);
        }
        ++index;
    }
    // The row changes at once, without waiting for the table, which MissionsAlert reloads only
    // after a delay.
    m_pClaimMenuItem->setVisible(false);
    m_pFinishedSprite->setVisible(true);
    // The model marks the mission claimed, re-sorts the lists and pays every reward in one
    // save, so a mission is paid once however the game is then left.
    AchievementController::sharedController()->claimAchievement(
        mission, DataSource::sharedDataSource()->getGameUser());
}
