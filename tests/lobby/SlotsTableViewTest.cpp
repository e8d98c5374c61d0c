// The lobby's carousel driven by touches: where drags and flings come to rest, the limits,
// the scroll time per cell, the tiles' scale and fade by their distance from the middle, the
// tile taps, and the recycling of tiles.
#include "LobbyFixture.h"

#include "lobby/SlotsTableViewCell.h"

#include <cmath>
#include <vector>

namespace {

using namespace lobbytest;

engine::TouchDispatcher* touches() {
    return engine::Director::shared().getTouchDispatcher();
}

class CarouselTest : public LobbyTest {};

// The rest position from a release: the fling of the last move (x 0.95 a frame while above
// 1 point, at most four cells), then the nearest cell stop m + k x w, a tie going to the
// larger offset. With w = 240 and m = 40 the stops are 40, -200, -440, ...
TEST(SlotsScrollViewRest, ReleasesComeToTheNearestStop) {
    struct Case {
        float offset;
        float lastMove;
        float rest;
    };
    const Case cases[] = {
        {-200, 0, -200},
        // 130 past a stop is nearer the next one (110 away).
        {-330, 0, -440},
        // 90 short of a stop to the right stays (150 from the other).
        {-110, 0, -200},
        // Exactly half way: the larger offset.
        {-320, 0, -200},
        {-321, 0, -440},
        // A last move of one point flings nothing.
        {-310, -1, -200},
        // Two points a frame add about 20 points.
        {-300, -2, -440},
        // A flick of 100 points a frame travels four cells at most.
        {-200, -100, -1160},
        {-200, 100, 760},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(SlotsScrollView::restingOffsetX(c.offset, c.lastMove, kCell, kMargin, -5000, 5000),
                        c.rest)
            << c.offset << " moved " << c.lastMove;
    }
    // The limits hold after the snap.
    EXPECT_FLOAT_EQ(SlotsScrollView::restingOffsetX(-200, 100, kCell, kMargin, -1640, 40), 40);
    EXPECT_FLOAT_EQ(SlotsScrollView::restingOffsetX(-1500, -100, kCell, kMargin, -1640, 40), -1640);
}

// A new player starts with machine 1 (index 4) in the middle. Moves of 1 point fling
// nothing; the first 7 points only lift the finger past the tap threshold.
TEST_F(CarouselTest, DragsAndFlingsComeToRestOnATile) {
    struct Case {
        const char* name;
        float dx;
        int moves;
        int middle;
    };
    const Case cases[] = {
        {"a short drag left stays", -60, 60, 4},
        // 133 points: nearer the next stop than this one.
        {"most of a cell left goes on", -140, 140, 5},
        {"most of a cell right goes back", 140, 140, 3},
        // 90 points right: the stop it left is nearer.
        {"less than half right stays", 97, 97, 4},
        {"one cell left", -247, 247, 5},
        {"two cells right", 487, 487, 2},
        // Fast flicks: four cells beyond the release at most, and never past the ends.
        {"a flick left", -200, 4, 8},
        {"a flick right", 200, 4, 1},
    };
    for (const Case& c : cases) {
        openLobby();
        ASSERT_EQ(middleIndex(), 4);
        const engine::Point from(c.dx < 0 ? 700.0f : 100.0f, kRowY);
        InputDriver::drag(from, engine::Point(from.x + c.dx, kRowY), c.moves);
        settle();
        EXPECT_EQ(middleIndex(), c.middle) << c.name;
        const float offset = table()->getContentOffset().x;
        EXPECT_FLOAT_EQ(std::fmod(kMargin - offset, kCell), 0.0f) << c.name << ": not at a stop, " << offset;
        director().reset();
    }
}

TEST_F(CarouselTest, TheOffsetNeverPassesTheEnds) {
    openLobby();
    // Far to the right: the rate tile is the first that can come to the middle.
    InputDriver::drag(engine::Point(20, kRowY), engine::Point(780, kRowY), 380);
    EXPECT_LE(table()->getContentOffset().x, kMargin);
    settle();
    EXPECT_FLOAT_EQ(table()->getContentOffset().x, kMargin);
    EXPECT_EQ(middleIndex(), 1);
    for (int i = 0; i < 3; ++i) {
        InputDriver::drag(engine::Point(780, kRowY), engine::Point(20, kRowY), 380);
    }
    settle();
    const int cells = runningLobby()->getCellCount();
    EXPECT_FLOAT_EQ(table()->getContentOffset().x, 800 - cells * kCell - kMargin);
    EXPECT_EQ(middleIndex(), cells - 2);
}

// 0.15 s per cell of distance, a part of a cell counting whole; eased, so the last frame
// lands exactly.
TEST_F(CarouselTest, AnAnimatedScrollTakesAFixedTimePerCell) {
    struct Case {
        float cells;
        float seconds;
    };
    for (const Case& c : {Case{3, 0.45f}, Case{2.2f, 0.45f}, Case{1, 0.15f}}) {
        openLobby();
        const float start = table()->getContentOffset().x;
        const float target = start - c.cells * kCell;
        table()->setContentOffset(engine::Point(target, 0), true);
        InputDriver::stepSeconds(c.seconds - 2 * InputDriver::kFrame);
        EXPECT_GT(table()->getContentOffset().x, target + 0.01f) << c.cells;
        EXPECT_TRUE(table()->isScrolling()) << c.cells;
        InputDriver::stepFrames(4);
        EXPECT_FLOAT_EQ(table()->getContentOffset().x, target) << c.cells;
        EXPECT_FALSE(table()->isScrolling()) << c.cells;
        director().reset();
    }
}

// At rest the middle tile is whole and the only one enabled; its neighbours, one cell from
// the middle, are at 1 - 0.4 x 240 / 400 = 0.76 and opacity 193.
TEST_F(CarouselTest, TilesShrinkAndFadeAwayFromTheMiddle) {
    openLobby();
    for (const engine::Ref<SlotsTableViewCell>& cell : table()->getCellsUsed()) {
        const int idx = static_cast<int>(cell->getIdx());
        const bool middle = idx == middleIndex();
        EXPECT_EQ(cell->isEnabled(), middle) << idx;
        if (middle) {
            EXPECT_FLOAT_EQ(cell->getContentHolder()->getScale(), 1.0f);
            EXPECT_EQ(cell->getPicture()->getOpacity(), 255);
        } else if (std::abs(idx - middleIndex()) == 1) {
            EXPECT_FLOAT_EQ(cell->getContentHolder()->getScale(), 0.76f) << idx;
            EXPECT_EQ(cell->getPicture()->getOpacity(), 193) << idx;
        }
        // The tile itself keeps its size and place.
        EXPECT_FLOAT_EQ(cell->getScale(), 1.0f);
    }
}

// Only the tiles in view are in the container; the rest wait to be reused.
TEST_F(CarouselTest, TilesOutOfViewAreReused) {
    openLobby();
    const std::size_t shown = table()->getCellsUsed().size();
    // Three whole tiles and the edges of two more.
    EXPECT_LE(shown, 5u);
    for (int i = 0; i < 4; ++i) {
        InputDriver::drag(engine::Point(600, kRowY), engine::Point(353, kRowY), 247);
        settle();
        EXPECT_LE(table()->getCellsUsed().size() + table()->getFreeCellCount(), shown + 2) << i;
        for (const engine::Ref<SlotsTableViewCell>& cell : table()->getCellsUsed()) {
            SlotsCellType type;
            int machine;
            LobbyLayer::cellKindAtIndex(cell->getIdx(), runningLobby()->getCellCount(), type, machine);
            EXPECT_EQ(cell->getCellType(), type) << cell->getIdx();
            if (type == kSlotsCellTypeSlots) {
                EXPECT_EQ(cell->getSlotsType(), machine) << cell->getIdx();
            }
        }
    }
}

// A side tile tapped scrolls one cell toward the middle; a finger that moved past the
// threshold, a second finger, or the carousel switched off: no tap.
TEST_F(CarouselTest, TapsOnTilesAndWhatCancelsThem) {
    openLobby();
    InputDriver::tapAt(engine::Point(680, kRowY));
    settle();
    EXPECT_EQ(middleIndex(), 5);
    InputDriver::tapAt(engine::Point(120, kRowY));
    settle();
    EXPECT_EQ(middleIndex(), 4);

    // A 5-point wobble is still a tap.
    touches()->touchBegan(InputDriver::touchId, engine::Point(680, kRowY));
    touches()->touchMoved(InputDriver::touchId, engine::Point(685, kRowY));
    touches()->touchEnded(InputDriver::touchId, engine::Point(685, kRowY));
    settle();
    EXPECT_EQ(middleIndex(), 5);

    // A second finger cancels the tap, and a lone finger that never moved flings nothing.
    touches()->touchBegan(InputDriver::touchId, engine::Point(680, kRowY));
    touches()->touchBegan(2, engine::Point(500, kRowY));
    touches()->touchEnded(InputDriver::touchId, engine::Point(680, kRowY));
    touches()->touchEnded(2, engine::Point(500, kRowY));
    settle();
    EXPECT_EQ(middleIndex(), 5);

    // Switched off mid-drag: the drag is forgotten and the release taps nothing.
    touches()->touchBegan(InputDriver::touchId, engine::Point(680, kRowY));
    touches()->touchMoved(InputDriver::touchId, engine::Point(600, kRowY));
    InputDriver::stepFrames(1);
    table()->setTouchEnabled(false);
    EXPECT_FALSE(table()->isDragging());
    EXPECT_EQ(table()->getTrackedTouchCount(), 0u);
    touches()->touchEnded(InputDriver::touchId, engine::Point(600, kRowY));
    table()->setTouchEnabled(true);
    const float held = table()->getContentOffset().x;
    settle();
    EXPECT_FLOAT_EQ(table()->getContentOffset().x, held);
}

} // namespace
