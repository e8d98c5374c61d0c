// The carousel tile: what each kind shows, reloads in place or anew, the lock of a machine
// and its removal by the unlock notification, and the fade with the scale.
#include "LobbyFixture.h"

#include "lobby/SlotsTableViewCell.h"
#include "lobby/UnlockSlotsAlert.h"

#include "ui/QXLabelSpriteFrame.h"

#include "engine/base/Integer.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Sprite.h"

#include <string>

namespace {

using namespace lobbytest;

class TileTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        m_pScene = runEmptyScene();
    }
    SlotsTableViewCell* tile(SlotsCellType type, int machine) {
        SlotsTableViewCell* cell = SlotsTableViewCell::createWithType(type, machine);
        m_pScene->addChild(cell);
        return cell;
    }
    static std::string pictureFile(SlotsTableViewCell* cell) {
        return cell->getPicture() ? cell->getPicture()->describe() : std::string();
    }
    // The texts of the number labels in the lock.
    static std::string lockNumbers(SlotsTableViewCell* cell) {
        std::string numbers;
        collect(cell->getLockInfo(), numbers);
        return numbers;
    }
    static void collect(engine::Node* node, std::string& numbers) {
        if (!node) {
            return;
        }
        if (auto* label = dynamic_cast<QXLabelSpriteFrame*>(node)) {
            numbers += label->getString() ? label->getString() : "";
        }
        for (const engine::Ref<engine::Node>& child : node->getChildren()) {
            collect(child, numbers);
        }
    }
    static void postUnlock(int machine) {
        engine::NotificationCenter::shared().postNotification(kNotificationUnlockSlots,
                                                              engine::Integer::create(machine));
    }

    engine::Scene* m_pScene = nullptr;
};

// The lock shows the level for the level rules (machines 2 to 5 here) and the gem price for
// machine 1001 (gems only); machine 1 is open from the start.
TEST_F(TileTest, ALockedMachineShowsHowItOpens) {
    struct Case {
        int machine;
        bool locked;
        const char* numbers;
    };
    for (const Case& c :
         {Case{1, false, ""}, Case{2, true, "4"}, Case{3, true, "8"}, Case{1001, true, "60"}}) {
        SlotsTableViewCell* cell = tile(kSlotsCellTypeSlots, c.machine);
        EXPECT_EQ(cell->isLockShown(), c.locked) << c.machine;
        if (c.locked) {
            EXPECT_EQ(lockNumbers(cell), c.numbers) << c.machine;
        }
        EXPECT_NE(pictureFile(cell).find("Slots/Slots_" + std::to_string(c.machine) + "/Slots.pvr.ccz"),
                  std::string::npos);
        EXPECT_EQ(cell->getTip() != nullptr, c.machine == 1001) << c.machine;
    }
}

TEST_F(TileTest, ReloadsKeepRebuildOrClear) {
    SlotsTableViewCell* cell = tile(kSlotsCellTypeSlots, 1001);
    ASSERT_TRUE(cell->isLockShown());
    engine::Sprite* picture = cell->getPicture();

    // The same machine again: untouched, even a lock taken off meanwhile stays off.
    cell->unlockCell();
    cell->reloadWithType(kSlotsCellTypeSlots, 1001);
    EXPECT_EQ(cell->getPicture(), picture);
    EXPECT_FALSE(cell->isLockShown());

    // Another machine: picture, lock and tip rebuilt in place.
    cell->reloadWithType(kSlotsCellTypeSlots, 3);
    EXPECT_NE(cell->getPicture(), picture);
    EXPECT_NE(pictureFile(cell).find("Slots_3"), std::string::npos);
    EXPECT_TRUE(cell->isLockShown());
    EXPECT_EQ(lockNumbers(cell), "8");
    EXPECT_EQ(cell->getTip(), nullptr);
    EXPECT_EQ(cell->getContentHolder()->getChildByTag(SlotsTableViewCell::kTipTag), nullptr);

    // Another kind: everything goes, the empty menu comes back.
    cell->reloadWithType(kSlotsCellTypeRate, 1);
    EXPECT_EQ(cell->getLockInfo(), nullptr);
    EXPECT_NE(pictureFile(cell).find("Slots_Rate"), std::string::npos);
    EXPECT_NE(cell->getContentHolder()->getChildByTag(SlotsTableViewCell::kRateStarTag), nullptr);
    EXPECT_NE(cell->getMenu(), nullptr);
    cell->reloadWithType(kSlotsCellTypeBlank, 1);
    EXPECT_EQ(cell->getPicture(), nullptr);
    EXPECT_EQ(cell->getContentHolder()->getChildrenCount(), 1u);
}

// Only the tile of the machine named loses its lock, and only while it is in the scene.
TEST_F(TileTest, TheUnlockNotificationOpensItsMachineOnly) {
    SlotsTableViewCell* two = tile(kSlotsCellTypeSlots, 2);
    SlotsTableViewCell* three = tile(kSlotsCellTypeSlots, 3);
    engine::Ref<SlotsTableViewCell> away = SlotsTableViewCell::createWithType(kSlotsCellTypeSlots, 3);
    postUnlock(3);
    EXPECT_TRUE(two->isLockShown());
    EXPECT_FALSE(three->isLockShown());
    EXPECT_TRUE(away->isLockShown());
    postUnlock(2);
    EXPECT_FALSE(two->isLockShown());
}

TEST_F(TileTest, ScaleShrinksTheContentAndFadesPictureAndLock) {
    SlotsTableViewCell* cell = tile(kSlotsCellTypeSlots, 2);
    cell->setScale(0.7f);
    EXPECT_FLOAT_EQ(cell->getContentHolder()->getScale(), 0.7f);
    EXPECT_EQ(cell->getPicture()->getOpacity(), 178);
    EXPECT_EQ(cell->getLockInfo()->getOpacity(), 178);
    EXPECT_FLOAT_EQ(cell->getScale(), 1.0f);
    // Toward a point 30 % above the tile's bottom edge.
    EXPECT_FLOAT_EQ(cell->getContentHolder()->getAnchorPoint().y, 0.3f);
}

} // namespace
