/*
 * Builds the offer of a single coin pack, whose product id comes from the build settings. The base
 * class drives the order: load the art, build the view, then send the show event if the view was
 * built. The view sets the reward beside a struck-through half of it, with the price and buy
 * button below. Unlike a timed offer it has no per-frame work, so after building it changes only
 * through the base class's handlers.
 */
#include "store/OutOfCoinsAlert.h"

#include "store/StoreArt.h"

#include "ui/AnimateLabel.h"
#include "ui/GridNode.h"
#include "ui/QXLabelBMFont.h"

#include "kit/BuildSettings.h"

#include "model/IAPHelper.h"

#include "engine/runtime/Sprite.h"

namespace {

// Pixels of the 1100-wide background art.
constexpr float kArtWidth = 1100.0f;

const char kSheet[] = "LobbyLayer/OutOfCoinsAlert";
const char kCommonSheet[] = "Common/Common";

} // namespace

OutOfCoinsAlert* OutOfCoinsAlert::create(int source) {
    OutOfCoinsAlert* alert = new OutOfCoinsAlert();
    // The base init calls this class's load and createView, so a false result also covers a pack
    // that the catalogue lacks.
    if (!alert->initWithBackgroundNode(storeart::fileSprite("Common/AlertBg_13.pvr.ccz"), source)) {
        alert->release();
        return nullptr;
    }
    return engine::autoreleased(alert);
}

// An unlisted source gives an empty attribute name in the events, so a new source needs a case
// here as well as an enum value.
const char* OutOfCoinsAlert::sourceKey(int source) {
    switch (source) {
    case kOutOfCoinsSourceLuckSpin:
        return "FromLuckSpin";
    case kOutOfCoinsSourceSpin:
        return "FromSpin";
    default:
        return "";
    }
}

void OutOfCoinsAlert::load() {
    storeart::loadWithTwin(kSheet);
    storeart::loadWithTwin(kCommonSheet);
}

// The background and font are released by keys without a file extension, and these must follow the
// names used in create and createView. The common sheet stays loaded.
void OutOfCoinsAlert::unload() {
    storeart::unloadWithTwin(kSheet);
    LayerBoard::unloadTextureForKey("Common/AlertBg_13");
    LayerBoard::unloadFontTextureForKey("Font/OutOfCoinsPrice");
}

bool OutOfCoinsAlert::createView() {
    IAPProduct* product = IAPHelper::sharedIAPHelper()->getProduct(
        qorvex::BuildSettings::current().outOfCoinsProductId.c_str());
    // The product may be null up to this point; once this check has passed it can be read
    // directly.
    if (!createOfferView(product, "OutOfCoinsAlert/button_close_1.png",
                         "OutOfCoinsAlert/button_close_2.png")) {
        return false;
    }
    const engine::Size size = getContentSize();
    const float art = size.width / kArtWidth;
    const long long reward = product->getRewardNumber();
    // Half the reward in whole coins: 5000 gives 2500, and so does 5001.
    m_lBeforeAmount = reward / 2;

    engine::Sprite* panel = storeart::frameSprite("OutOfCoinsAlert/content.png");
    panel->setPosition(size.width / 2, size.height * 0.55f);
    addChild(panel);
    engine::Sprite* title = storeart::frameSprite("OutOfCoinsAlert/title.png");
    title->setAnchorPoint(engine::Point(0.5f, 0));
    // The anchor is the title's bottom edge, which sits 125 art pixels below the alert's top. At a
    // width of 550 that is 62.5 points.
    title->setPosition(size.width / 2, size.height - 125 * art);
    addChild(title);
    engine::Sprite* coins = storeart::frameSprite("OutOfCoinsAlert/coins.png");
    coins->setPosition(size.width * 0.32f, size.height * 0.62f);
    addChild(coins);

    AnimateLabel* rewardLabel = storeart::amountLabel("OutOfCoinsAlert/CoinsNumber_1/", reward);
    rewardLabel->setScale(0.6f);
    rewardLabel->setPosition(size.width * 0.6f, size.height * 0.63f);
    addChild(rewardLabel);
    AnimateLabel* before = storeart::amountLabel("OutOfCoinsAlert/CoinsNumber_2/", m_lBeforeAmount);
    before->setScale(0.45f);
    GridNode* beforeRow = GridNode::create(0, before, nullptr);
    beforeRow->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // The label is scaled before it goes into the row, and the strike takes its size from the row,
    // not from the label's unscaled content. The strike is then centred in the row, one order
    // above the digits.
    const engine::Size rowSize = beforeRow->getContentSize();
    engine::Node* strike = storeart::strikeNode(rowSize.width, rowSize.height, 3 * art);
    strike->setAnchorPoint(engine::Point(0.5f, 0.5f));
    strike->setPosition(rowSize.width / 2, rowSize.height / 2);
    beforeRow->addChild(strike, 1);
    beforeRow->setPosition(size.width * 0.6f, size.height * 0.52f);
    addChild(beforeRow);

    engine::Sprite* forPicture = storeart::frameSprite("OutOfCoinsAlert/for.png");
    forPicture->setScale(0.6f);
    QXLabelBMFont* price = createPriceLabel("Font/OutOfCoinsPrice.fnt");
    // The price must not be passed as null, since that would end the argument list; an empty node
    // keeps the row valid and leaves the "for" picture alone in it.
    GridNode* priceRow = GridNode::create(
        6 * art, forPicture, price ? static_cast<engine::Node*>(price) : engine::Node::create(), nullptr);
    priceRow->setAnchorPoint(engine::Point(0.5f, 0.5f));
    priceRow->setPosition(size.width / 2, size.height * 0.25f);
    addChild(priceRow);

    engine::Sprite* tip = storeart::frameSprite("OutOfCoinsAlert/tip.png");
    tip->setScale(0.7f);
    tip->setPosition(size.width * 0.32f, size.height * 0.45f);
    addChild(tip);
    // The helper places the button at 13 percent of the height, beneath the price row at 25
    // percent.
    addBuyButton("OutOfCoinsAlert/buttonBg_1.png", "OutOfCoinsAlert/buttonBg_2.png",
                 "OutOfCoinsAlert/buyNow.png");
    return true;
}
