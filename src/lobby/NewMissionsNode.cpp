#include "lobby/NewMissionsNode.h"

#include "model/AchievementData.h"

#include "engine/runtime/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scene.h"

namespace {

const float kSlideSeconds = 0.5f;
const float kStaySeconds = 2.0f;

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
    return true;
}

void NewMissionsNode::showInScene() {
    engine::Director& director = engine::Director::shared();
    engine::Scene* scene = director.getRunningScene();
    if (!scene || getParent()) {
        return;
    }
    const engine::Point origin = director.getVisibleOrigin();
    const engine::Size visible = director.getVisibleSize();
    setAnchorPoint(engine::Point(0.5f, 0.0f));
    setPosition(origin.x + visible.width / 2, origin.y + visible.height);
    scene->addChild(this, getZOrder(), kNewMissionsNodeTag);

    // The slide is the toast's own height until its look is built.
    const float distance = getContentSize().height;
    runAction(engine::Sequence::create({
        engine::EaseSineOut::create(engine::MoveBy::create(kSlideSeconds, engine::Point(0, -distance))),
        engine::DelayTime::create(kStaySeconds),
        engine::EaseSineIn::create(engine::MoveBy::create(kSlideSeconds, engine::Point(0, distance))),
        engine::RemoveSelf::create(),
    }));
}
