/*
 * Builds a result popup with its own pictures on top of the shared prize rule. The factory passes
 * a new alert to the base class, which sets up the background and then calls back into the view
 * code here. The view first has the prize credited, then reads the stored prize and its formula
 * for the labels. Unloading drops the background texture.
 */
#include "bonus/MiniGameResultAlert_2.h"

#include "bonus/MiniGameAlert.h"

#include "kit/MathUtil.h"
#include "ui/QXLabelSpriteFrame.h"

#include "engine/runtime/Menu.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Sprite.h"

MiniGameResultAlert_2* MiniGameResultAlert_2::create() {
    return static_cast<MiniGameResultAlert_2*>(
        initResult(new MiniGameResultAlert_2(), "Slots/Slots_2/MiniGameResultBg.pvr.ccz"));
}

bool MiniGameResultAlert_2::createView() {
    AlertBase::createView();
    setAnimationType(kAlertAnimationPop);
    setShowShadowLayer(false, nullptr);
    // Must run before `getPrize` is read below, since until then the prize is zero and the formula
    // empty. Building the view again does not pay again, as the rule runs on the first call only.
    creditOnce();

    // Title, prize, formula on its frame, back, from the top.
    const engine::Size size = getContentSize();
    // Heights of the 1024 x 768 design, scaled to this one.
    const float art = 1.25f * MiniGameAlert::artScale();
    const float centre = size.width / 2;
    engine::Sprite* title = MiniGameAlert::frameSprite("MiniGameAlert/resultTitle.png");
    title->setPosition(centre, 338 * art);
    addChild(title);
    const BonusPrize& prize = getPrize();
    if (QXLabelSpriteFrame* label =
            QXLabelSpriteFrame::create(MathUtil::getShortNumberStringWithDelimiter(prize.prize, 5, 8),
                                       "MiniGameAlert/number_2/", nullptr)) {
        label->setPosition(centre, 238 * art);
        label->setTag(kPrizeLabelTag);
        addChild(label);
    }
    engine::Sprite* frame = MiniGameAlert::frameSprite("MiniGameAlert/labelBg.png");
    frame->setPosition(centre, 160 * art);
    addChild(frame);
    // The formula is added to the frame and not to the alert, so it is centred with the frame's
    // own size and moves along with it.
    if (QXLabelSpriteFrame* formula =
            QXLabelSpriteFrame::create(prize.formula.c_str(), "MiniGameAlert/number_3/", nullptr)) {
        formula->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
        formula->setTag(kFormulaLabelTag);
        frame->addChild(formula);
    }
    engine::MenuItemSprite* back =
        engine::MenuItemSprite::create(MiniGameAlert::greenButtonImage("Common/str_back.png"),
                                       MiniGameAlert::greenButtonImage("Common/str_back.png"), this,
                                       engine::menuSelector(&MiniGameResultAlert::backMenuItemAction));
    back->setPosition(centre, 63 * art);
    back->setTag(kBackButtonTag);
    getBoardMenu()->addChild(back);
    return true;
}

void MiniGameResultAlert_2::unload() {
    LayerBoard::unloadTextureForKey("Slots/Slots_2/MiniGameResultBg");
}
