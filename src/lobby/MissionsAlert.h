#pragma once

#include "ui/AlertBase.h"
#include "ui/QXTableLayer.h"

#include "engine/base/Ref.h"

// The missions list: completed missions first, then those in progress, then the claimed
// ones, each row a MissionsCell. The list reloads 1 s after the last update of the missions.
class MissionsAlert : public AlertBase,
                      public qorvex::QXTableLayerDataSource,
                      public qorvex::QXTableLayerDelegate {
public:
    // Null on failure.
    static MissionsAlert* create();

    void load() override;
    void unload() override;
    bool createView() override;
    void onEnter() override;
    void onExit() override;

    unsigned int tableLayerNumberOfRows(qorvex::QXTableLayer* table) override;
    qorvex::QXTableLayerCell* tableLayerCellForRow(qorvex::QXTableLayer* table, unsigned int row) override;
    // Rows react only through their claim button.
    void tableLayerDidSelectedRow(qorvex::QXTableLayer* table, unsigned int row) override;

    void notificationUpdateAchievement(engine::Object* object);
    void closeMenuItemAction(engine::Object* sender);

    qorvex::QXTableLayer* getTableLayer() const { return m_pTableLayer; }

    static constexpr int kCloseTag = 1;
    static constexpr float kReloadDelaySeconds = 1.0f;
    static constexpr int kReloadActionTag = 0x4d49;

protected:
    MissionsAlert() = default;

private:
    engine::Ref<qorvex::QXTableLayer> m_pTableLayer;
};
