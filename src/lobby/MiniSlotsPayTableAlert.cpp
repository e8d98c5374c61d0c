/*
 * Builds a popup that lists the rewards of the ten triples 000 to 999 as two rows of five cells.
 * createView places a close button, a localized title and the cells on a 1000 by 640 art board
 * mapped onto the background, and asks the shared MiniSlots for each amount. The view is filled in
 * that one pass and holds no state of its own, so a change of the table values shows only in a
 * newly built view. After that the close button is the one control, and it dismisses the popup.
 */
#include "lobby/MiniSlotsPayTableAlert.h"

#include "lobby/ArtBoard.h"

#include "ui/GridNode.h"
#include "ui/MenuItemSpriteExt.h"
#include "ui/QXLabelSpriteFrame.h"

#include "slots/MiniSlots.h"

#include "kit/QXLocalizedString.h"

#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/runtime/Menu.h"
#include "engine/runtime/Sprite.h"

#include <algorithm>

namespace {

const char* const kBackground = "Common/AlertBg_12.pvr.ccz";
const engine::Size kBoardArt(1000.0f, 640.0f);
// Cell spacing in art pixels: columns around the centre, rows downwards.
const float kColumnGap = 150.0f;
const float kRowGap = 166.0f;
const float kFirstRowY = 400.0f;
const engine::Size kCellArt(140.0f, 150.0f);

// Stretches a picture over the box.
void stretchTo(engine::Node* node, const engine::Size& box) {
    const engine::Size size = node->getContentSize();
    if (size.width > 0 && size.height > 0) {
        node->setScale(box.width / size.width, box.height / size.height);
    }
}

// Scales the node down to lie within the box.
void fitInto(engine::Node* node, const engine::Size& box) {
    const engine::Size size = node->getContentSize();
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    // The tighter side decides, which keeps the proportions: a 200 by 50 label in a 100 by 40 box
    // gets min(0.5, 0.8) = 0.5. The cap at 1 below leaves a smaller node at its own size.
    const float scale = std::min(box.width / size.width, box.height / size.height);
    node->setScale(std::min(scale, 1.0f));
}

} // namespace

MiniSlotsPayTableAlert* MiniSlotsPayTableAlert::create() {
    return finishCreate(new MiniSlotsPayTableAlert(), ArtBoard::picture(kBackground));
}

void MiniSlotsPayTableAlert::load() {
    LayerBoard::loadTextureForKey("LobbyLayer/MiniSlotsPayTableAlert");
    ArtBoard::loadSheetWithTwin("Common/Common");
}

void MiniSlotsPayTableAlert::unload() {
    LayerBoard::unloadTextureForKey("LobbyLayer/MiniSlotsPayTableAlert");
    // The background is not part of what load asks for; create brings it in through
    // ArtBoard::picture, so its texture is released separately. The shared Common/Common sheet is
    // left alone here.
    LayerBoard::unloadTextureForKey("Common/AlertBg_12");
}

bool MiniSlotsPayTableAlert::createView() {
    AlertBase::createView();
    setAnimationType(kAlertAnimationPop);
    const ArtBoard art(getContentSize(), kBoardArt);
    const float centre = getContentSize().width / 2;

    MenuItemSpriteExt* close =
        MenuItemSpriteExt::create("Common/button_close_1.png", "Common/button_close_2.png", this,
                                  engine::menuSelector(&MiniSlotsPayTableAlert::closeMenuItemAction));
    if (close) {
        close->setPosition(art.at(940, 585));
        close->setScale(0.6f);
        close->setTag(kCloseTag);
        getBoardMenu()->addChild(close);
    }

    engine::Sprite* titleBg = ArtBoard::frame("MiniSlotsPayTableAlert/titleBg.png");
    titleBg->setCascadeOpacityEnabled(true);
    // Only the height comes from the art board. The x is the middle of the view itself, so title
    // and cells share one centre line.
    titleBg->setPosition(centre, art.at(0, 560).y);
    engine::String* titleName = qorvex::QXLocalizedString::sharedInstance()->getLocalizedFile(
        "MiniSlotsPayTableAlert/title", qorvex::kLocalizedFileTypePng);
    // A missing localized name becomes an empty string here, so a null pointer is not read.
    engine::Sprite* title = ArtBoard::frame(titleName ? titleName->getString() : std::string());
    // A child's position counts from its parent's lower left corner, so half the bar's size
    // centres the title on it.
    title->setPosition(titleBg->getContentSize().width / 2, titleBg->getContentSize().height / 2);
    titleBg->addChild(title);
    addChild(titleBg);

    MiniSlots* machine = MiniSlots::sharedMiniSlots();
    const engine::Size cellSize(art.length(kCellArt.width), art.length(kCellArt.height));
    for (int digit = 0; digit < 10; ++digit) {
        engine::Node* cell = engine::Node::create();
        cell->setContentSize(cellSize);
        cell->setAnchorPoint(engine::Point(0.5f, 0.5f));
        // Makes the position set below mean the cell's centre, while its children still count from
        // its lower left corner.
        cell->ignoreAnchorPointForPosition(false);
        cell->setCascadeOpacityEnabled(true);
        const int column = digit % 5;
        const int row = digit / 5;
        // Columns count from the middle one. Digit 7 has column 2 and row 1, so it sits on the
        // centre line at art height 400 - 166 = 234; digit 0 has column 0 and sits 300 art pixels
        // left of centre at height 400.
        cell->setPosition(centre + art.length(kColumnGap) * (column - 2),
                          art.at(0, kFirstRowY - kRowGap * row).y);
        cell->setTag(kCellTag + digit);

        engine::Sprite* back = ArtBoard::frame("MiniSlotsPayTableAlert/cellBg.png");
        stretchTo(back, cellSize);
        back->setPosition(cellSize.width / 2, cellSize.height / 2);
        // The layers of a cell rely on their z order: back -1, reel back 0, digits 1, glass 2,
        // reward 3.
        cell->addChild(back, -1);

        // The reel window is 0.42 of the cell high around 0.68, so it spans 0.47 to 0.89. The
        // reward below is at most 0.3 high around 0.22, up to 0.37, so the two do not overlap.
        const engine::Size reelSize(cellSize.width * 0.9f, cellSize.height * 0.42f);
        const engine::Point reelPlace(cellSize.width / 2, cellSize.height * 0.68f);
        engine::Sprite* reelBack = ArtBoard::frame("MiniSlotsPayTableAlert/reelBg_1.png");
        stretchTo(reelBack, reelSize);
        reelBack->setPosition(reelPlace);
        cell->addChild(reelBack);
        const std::string triple(3, static_cast<char>('0' + digit));
        if (QXLabelSpriteFrame* label =
                QXLabelSpriteFrame::create(triple.c_str(), "MiniSlotsPayTableAlert/SpinNumber/", nullptr)) {
            label->setAnchorPoint(engine::Point(0.5f, 0.5f));
            label->setPosition(reelPlace);
            fitInto(label, reelSize);
            label->setTag(kTripleLabelTag);
            cell->addChild(label, 1);
        }
        engine::Sprite* reelFront = ArtBoard::frame("MiniSlotsPayTableAlert/reelBg_2.png");
        stretchTo(reelFront, reelSize);
        reelFront->setPosition(reelPlace);
        // The glass over the digits lets them show through.
        reelFront->setOpacity(60);
        cell->addChild(reelFront, 2);

        engine::Array* reward = engine::Array::create();
        engine::Sprite* coins = ArtBoard::frame("MiniSlotsPayTableAlert/icon_coins.png");
        fitInto(coins, engine::Size(cellSize.height * 0.3f, cellSize.height * 0.3f));
        reward->addObject(coins);
        // Multiplying by 111 repeats the digit in all three places: 7 gives 777, and 0 gives 0,
        // which stands for 000.
        const std::string value = std::to_string(machine->getCoinsReward(digit * 111));
        QXLabelSpriteFrame* amount =
            QXLabelSpriteFrame::create(value.c_str(), "MiniSlotsPayTableAlert/RewardNumber/", nullptr);
        if (amount) {
            fitInto(amount, engine::Size(cellSize.width * 0.6f, cellSize.height * 0.3f));
            amount->setTag(kRewardLabelTag);
            reward->addObject(amount);
        }
        // Coin and amount are centred as one group, so the pair stays in the middle however long
        // the number is. If the amount label could not be made, the coin stands alone.
        if (GridNode* grid = GridNode::createWithArray(art.length(1.0f), reward)) {
            grid->setAnchorPoint(engine::Point(0.5f, 0.5f));
            grid->ignoreAnchorPointForPosition(false);
            grid->setPosition(cellSize.width / 2, cellSize.height * 0.22f);
            cell->addChild(grid, 3);
        }
        addChild(cell);
    }
    // A button, label or grid that could not be made leaves a gap in the view but does not fail
    // it.
    return true;
}

void MiniSlotsPayTableAlert::closeMenuItemAction(engine::Object*) {
    playEffect(kSoundEffectButtonTap, false);
    dismiss(true);
}
