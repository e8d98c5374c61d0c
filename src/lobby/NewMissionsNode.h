#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/Node.h"

class AchievementData;

// The tag of the completion toast; while a node with it is in the running scene no second
// toast is shown.
constexpr int kNewMissionsNodeTag = 262;

// The completion toast of one mission: it slides down from above the top of the window,
// stays 2 s, slides back up and removes itself, 3 s in all.
class NewMissionsNode : public engine::Node {
public:
    // Null for a null mission.
    static NewMissionsNode* createWithData(AchievementData* mission);

    // Adds the toast to the running scene and starts its show; nothing without a running
    // scene or when the toast is shown already.
    void showInScene();

    AchievementData* getAchievementData() const { return m_pAchievementData; }

protected:
    NewMissionsNode() = default;
    bool initWithData(AchievementData* mission);

private:
    engine::Ref<AchievementData> m_pAchievementData;
};
