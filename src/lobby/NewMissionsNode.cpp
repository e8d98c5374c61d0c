/*
 * Assembles a toast for one mission and plays it as a single action sequence that ends by taking
 * the node off its parent. createWithData only builds the picture; showInScene must follow to
 * place it and start the sequence, which calls stamp once the slide down is over. The parts sit at
 * fractions of the background's size, which is also the node's content size. A piece of art that
 * yields no sprite is left out and does not make creation fail.
 */
#include "lobby/NewMissionsNode.h"

#include "ui/ParticleUtil.h"

#include "kit/LocalizedNames.h"
#include "kit/QXResNumber.h"
#include "model/AchievementData.h"
#include "platform/GameSound.h"

#include "engine/base/String.h"
#include "engine/runtime/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/LabelBMFont.h"
#include "engine/runtime/ParticleSystem.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"

namespace {

const float kSlideSeconds = 0.5f;
const float kStaySeconds = 2.0f;
const float kStampSeconds = 0.4f;
// Counted from the stamp, which comes 0.5 s into the show, so this would run out at 3.5 s; the
// toast leaves at 3 s and takes the burst with it.
const float kParticleSeconds = 3.0f;

const char* const kSheet = "Common/Common.plist";
const char* const kBackground = "Common/NewMission/NewMissionBg.png";
const char* const kBanner = "Common/NewMission/completed.png";
const char* const kStamp = "Common/NewMission/done.png";
const char* const kTitleFont = "Font/MissionTitle";

// How far the toast comes down into view, in points of the fit.
float slideDistance() {
    return qorvex::QXResNumber::create(75.0f, 75.0f, 150.0f, 150.0f, 187.5f)->floatValue();
}

// The widest the title may be before it is scaled down.
float titleMaxWidth() {
    return qorvex::QXResNumber::create(100.0f, 100.0f, 200.0f, 200.0f, 250.0f)->floatValue();
}

// The frame is looked up first so that the sheet is loaded only when it is missing from the cache.
// The result can still be null, and callers test for it.
engine::Sprite* frameSprite(const char* name) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    if (!frames.spriteFrameByName(name)) {
        frames.addSpriteFramesWithFile(kSheet);
    }
    return engine::Sprite::createWithSpriteFrameName(name);
}

} // namespace

NewMissionsNode* NewMissionsNode::createWithData(AchievementData* mission) {
    NewMissionsNode* node = new NewMissionsNode();
    return engine::autoreleasedIf(node, node->initWithData(mission));
}

bool NewMissionsNode::initWithData(AchievementData* mission) {
    if (!mission || !Node::init()) {
        return false;
    }
    m_pAchievementData = mission;
    setTag(kNewMissionsNodeTag);

    engine::Sprite* background = frameSprite(kBackground);
    // Still a success: the caller gets a node that holds its mission and tag but has no banner or
    // title, and getTitleLabel stays null.
    if (!background) {
        return true;
    }
    const engine::Size size = background->getContentSize();
    setContentSize(size);
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background, 0);

    if (engine::Sprite* banner = frameSprite(kBanner)) {
        banner->setPosition(size.width / 2, size.height * 0.72f);
        addChild(banner, 1);
    }
    engine::String* title = mission->getTitle();
    engine::String* font = getLocalizedFontName(kTitleFont);
    if (title && font) {
        // The localized font name comes without an extension, so the file name is completed here.
        const std::string file = font->getString() + ".fnt";
        if (engine::LabelBMFont* label = engine::LabelBMFont::create(title->getString(), file)) {
            const float width = label->getContentSize().width;
            const float limit = titleMaxWidth();
            // Only titles that are too wide are scaled: a width of 250 against a limit of 200
            // gives 0.8, while a width of 150 keeps its full size.
            if (width > limit && width > 0.0f) {
                label->setScale(limit / width);
            }
            label->setPosition(size.width / 2, size.height * 0.32f);
            addChild(label, 1);
            m_pTitleLabel = label;
        }
    }
    return true;
}

void NewMissionsNode::showInScene() {
    engine::Director& director = engine::Director::shared();
    engine::Scene* scene = director.getRunningScene();
    // A node that already has a parent is left alone, since a second sequence would add its moves
    // to the running one. Only this node's own parent is tested, not the tag, so looking for
    // another toast in the scene is up to the caller.
    if (!scene || getParent()) {
        return;
    }
    const engine::Point origin = director.getVisibleOrigin();
    const engine::Size visible = director.getVisibleSize();
    // With the anchor at the bottom centre, the toast's lower edge rests on the top of the visible
    // area and the whole toast starts out of sight. For an origin of 0, a height of 800 and a
    // slide of 150, y goes from 800 to 650 and back.
    setAnchorPoint(engine::Point(0.5f, 0.0f));
    setPosition(origin.x + visible.width / 2, origin.y + visible.height);
    scene->addChild(this, getZOrder(), kNewMissionsNodeTag);

    const float distance = slideDistance();
    // The two moves are equal and opposite, so the toast ends where it began before it is removed.
    // The stamp callback takes no time of its own; its 0.4 s animation plays within the 2 s stay.
    runAction(engine::Sequence::create({
        engine::EaseSineOut::create(engine::MoveBy::create(kSlideSeconds, engine::Point(0, -distance))),
        engine::CallFunc::create([this] { stamp(); }),
        engine::DelayTime::create(kStaySeconds),
        engine::EaseSineIn::create(engine::MoveBy::create(kSlideSeconds, engine::Point(0, distance))),
        engine::RemoveSelf::create(),
    }));
}

// Sound, stamp and burst are independent: the sound plays even if either picture cannot be made.
void NewMissionsNode::stamp() {
    GameSound::sharedGameSound()->playEffect(kSoundEffectMiniGameRewardGood, false);
    const engine::Size size = getContentSize();
    const engine::Point place(size.width * 0.85f, size.height * 0.5f);
    if (engine::Sprite* done = frameSprite(kStamp)) {
        done->setPosition(place);
        // Starts three times too large and fully transparent; scale and fade run side by side for
        // 0.4 s, so the mark reaches normal size and full opacity together.
        done->setScale(3.0f);
        done->setOpacity(0);
        done->runAction(engine::Spawn::create({
            engine::ScaleTo::create(kStampSeconds, 1.0f),
            engine::FadeIn::create(kStampSeconds),
        }));
        addChild(done, 2);
        m_pStamp = done;
    }
    if (engine::ParticleSystem* explosion = ParticleUtil::createWithParticleType(kParticleTypeExplode)) {
        explosion->setPosition(place);
        explosion->runAction(engine::Sequence::create({
            engine::DelayTime::create(kParticleSeconds),
            engine::RemoveSelf::create(),
        }));
        addChild(explosion, 3);
    }
}
