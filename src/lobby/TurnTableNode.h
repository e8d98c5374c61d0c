#pragma once

#include "engine/base/Ref.h"
#include "engine/runtime/Node.h"
#include "engine/runtime/Selectors.h"

#include <vector>

namespace engine {
class Dictionary;
}

class SectorNode;

// The motion of the daily wheel.
enum TableState : int {
    kTableStateIdle = 0,
    kTableStateAccelerating = 1,
    kTableStateCruising = 2,
    kTableStateDecelerating = 3,
    kTableStateLanded = 4,
};

// The turning daily wheel: its face, 15 coin sectors, and the per-frame motion that brings a
// drawn sector under the pointer at 12 o'clock. Every step is per frame (the game runs at
// 60 frames a second); the wheel starts from rotation 0, speeds up, cruises, and slows to rest
// exactly on its target. One node serves one spin.
class TurnTableNode : public engine::Node {
public:
    static constexpr int kSectorCount = 15;
    static constexpr float kSectorDegrees = 24.0f;

    static TurnTableNode* create();
    bool init() override;

    // Whether a wheel configuration can be shown: 15 sectors of coins and 15 weights, every
    // entry a number, every weight finite and not negative, and some weight above 0.
    static bool isUsableCfg(const engine::Dictionary* cfg);

    virtual int getTableState() const { return m_nTableState; }
    virtual void setTableState(int state) { m_nTableState = state; }
    virtual bool isSpinning() const { return m_bSpinning; }
    virtual void updateTable(float dt);

    // Called with the wheel as sender once it has come to rest (not retained).
    void setSpinEndCallback(engine::Object* target, engine::MenuSelector selector);
    // Draws the sector through the game's wheel model and turns toward it; true.
    bool spin();
    // Starts the motion toward the sector.
    void spinToSector(int index);
    // Four full turns plus the angle that brings a point well inside the sector under the
    // pointer, less the rotation now.
    float getTargetRotation(int index);
    void updateTurnTabelRotation(float delta);
    void spinEnd();
    void showSectorSuccessParticle();

    float getSpeed() const { return m_fSpeed; }
    float getTargetAngle() const { return m_fTargetRotation; }
    SectorNode* getSector(int index) const;
    SectorNode* getSuccessSector() const { return m_pSuccessSector; }
    // The sector under the pointer at a rotation of the wheel.
    static int sectorAtRotation(float rotation);

protected:
    TurnTableNode() = default;

private:
    int m_nTableState = kTableStateIdle;
    bool m_bSpinning = false;
    float m_fSpeed = 0.0f;
    float m_fAcceleration = 0.1f;
    float m_fDecelerationStep = 0.04f;
    std::vector<engine::Ref<SectorNode>> m_sectors;
    engine::Object* m_pSpinEndTarget = nullptr;
    engine::MenuSelector m_spinEndSelector = nullptr;
    float m_fTargetRotation = 0.0f;
    engine::Ref<SectorNode> m_pSuccessSector;
};
