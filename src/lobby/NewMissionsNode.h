#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/Node.h"

class AchievementData;

// The tag of the completion toast; while a node with it is in the running scene no second
// toast is shown.
constexpr int kNewMissionsNodeTag = 262;

// The completion toast of one mission: its background with the "completed" banner and the
// mission's title. It slides down into view from above the top of the window, plays the
// good-reward sound and stamps "done" with a burst, stays 2 s, slides back up and removes
// itself, 3 s in all.
class NewMissionsNode : public engine::Node {
public:
    // Null for a null mission.
    static NewMissionsNode* createWithData(AchievementData* mission);

    // Adds the toast to the running scene and starts its show; nothing without a running
    // scene or when the toast is shown already.
    void showInScene();

    AchievementData* getAchievementData() const { return m_pAchievementData; }
    // Null until the look's files are there.
    engine::Node* getTitleLabel() const { return m_pTitleLabel; }
    engine::Node* getStamp() const { return m_pStamp; }

protected:
    NewMissionsNode() = default;
    bool initWithData(AchievementData* mission);

private:
    void stamp();

    engine::Ref<AchievementData> m_pAchievementData;
    engine::Ref<engine::Node> m_pTitleLabel;
    engine::Ref<engine::Node> m_pStamp;
};
