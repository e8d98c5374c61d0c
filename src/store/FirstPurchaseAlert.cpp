/*
 * Builds and runs the time-limited offer of the first-purchase pack. The view is made only if the
 * pack exists and the player's window is still open; otherwise creation yields null and no show
 * event is sent. After that the end time is read again from the player each frame, which drives
 * the countdown and closes the popup when the time is up. Buying, closing and price updates are
 * left to the base class.
 */
#include "store/FirstPurchaseAlert.h"

#include "store/StoreArt.h"

#include "ui/AnimateLabel.h"
#include "ui/GridNode.h"
#include "ui/QXLabelBMFont.h"
#include "ui/QXLabelSpriteFrame.h"

#include "kit/DateUtil.h"
#include "kit/QXLanguageHelper.h"

#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/IAPHelper.h"

#include "engine/runtime/Sprite.h"

#include <cstdio>

namespace {

const char kSheet[] = "LobbyLayer/FirstPurchaseAlert";
const char kCommonSheet[] = "Common/Common";

// Seconds left of the player's window; negative when there is none.
float secondsLeft(long long end) {
    // The subtraction comes before the cast because a float has 24 significant bits: a timestamp
    // near 1.7 billion would be rounded to steps of 128, while a difference of some hours stays
    // exact.
    return static_cast<float>(end - DateUtil::sharedDateUtil()->getCurrentTimeStamp());
}

} // namespace

FirstPurchaseAlert* FirstPurchaseAlert::create(int source) {
    FirstPurchaseAlert* alert = new FirstPurchaseAlert();
    if (!alert->initWithBackgroundNode(storeart::fileSprite("Common/AlertBg_14.pvr.ccz"), source)) {
        alert->release();
        return nullptr;
    }
    return engine::autoreleased(alert);
}

// The result serves as an attribute name in the events, with the action, such as "Show", as its
// value.
const char* FirstPurchaseAlert::sourceKey(int source) {
    switch (source) {
    case kFirstPurchaseSourceLogin:
        return "FromLogin";
    case kFirstPurchaseSourceLuckySpin:
        return "FromLuckySpin";
    case kFirstPurchaseSourceSpin:
        return "FromSpin";
    case kFirstPurchaseSourceLobby:
        return "FromLobby";
    default:
        return "";
    }
}

// Takes whole hours, then whole minutes of the rest, then whole seconds. For 3725.9 that is 1
// hour, 125.9 seconds left, 2 minutes and 5 seconds: "01:02:05". Hours are not wrapped into days,
// so 100 hours print three digits.
std::string FirstPurchaseAlert::countdownText(float left) {
    const int h = static_cast<int>(left / 3600);
    const int m = static_cast<int>((left - 3600.0f * static_cast<float>(h)) / 60);
    const int s = static_cast<int>(left - 3600.0f * static_cast<float>(h) - 60.0f * static_cast<float>(m));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
    return text;
}

void FirstPurchaseAlert::load() {
    storeart::loadWithTwin(kSheet);
    storeart::loadWithTwin(kCommonSheet);
}

// Releases the offer's own sheet, its background and its price font; the common sheet stays
// loaded.
void FirstPurchaseAlert::unload() {
    storeart::unloadWithTwin(kSheet);
    LayerBoard::unloadTextureForKey("Common/AlertBg_14");
    LayerBoard::unloadFontTextureForKey("Font/FirstPurchasePrice");
}

bool FirstPurchaseAlert::createView() {
    IAPProduct* product = IAPHelper::sharedIAPHelper()->getFirstPurchaseProduct();
    if (!createOfferView(product, "FirstPurchaseAlert/button_close_1.png",
                         "FirstPurchaseAlert/button_close_2.png")) {
        return false;
    }
    // A window that is over (or was never opened) makes no offer.
    const long long end = DataSource::sharedDataSource()->getGameUser()->getFirstPurchaseTime();
    // This runs after the product check and before any offer art is placed. Exactly zero seconds
    // left already counts as over, the same limit that update uses.
    if (end < 0 || secondsLeft(end) <= 0) {
        return false;
    }
    const engine::Size size = getContentSize();
    // Pixels of the 1100-wide background art.
    const float art = size.width / 1100.0f;
    const long long reward = product->getRewardNumber();
    // Integer division drops the remainder: a reward of 1005 gives 100. The "x10" on the badge
    // below is a fixed text, so the two must be changed together.
    m_lBeforeAmount = reward / 10;

    const int language = qorvex::QXLanguageHelper::getCurrentLanguage();
    const bool chinese =
        language == qorvex::kQXLanguageSimplifiedChinese || language == qorvex::kQXLanguageTraditionalChinese;
    if (!chinese) {
        setPositionOffset(engine::Point(0, -24 * art));
    }
    engine::Sprite* title = storeart::frameSprite("FirstPurchaseAlert/title.png");
    // The title's centre is 110 art pixels below the top in Chinese and 70 in other languages.
    title->setPosition(size.width / 2, size.height - (chinese ? 110 : 70) * art);
    addChild(title);

    engine::Sprite* coins = storeart::frameSprite("FirstPurchaseAlert/coins.png");
    coins->setScale(0.7f);
    GridNode* rewardRow = GridNode::create(
        8 * art, coins, storeart::amountLabel("FirstPurchaseAlert/CoinsNumber_2/", reward), nullptr);
    rewardRow->setAnchorPoint(engine::Point(0.5f, 0.5f));
    rewardRow->setPosition(size.width / 2, size.height * 0.5f);
    addChild(rewardRow);

    AnimateLabel* before = storeart::amountLabel("FirstPurchaseAlert/CoinsNumber_1/", m_lBeforeAmount);
    before->setScale(0.7f);
    // The scaled label is wrapped in a row of its own so that the strike can be sized from the row
    // and added above the digits, leaving the "was" picture uncrossed.
    GridNode* struck = GridNode::create(0, before, nullptr);
    const engine::Size struckSize = struck->getContentSize();
    engine::Node* strike = storeart::strikeNode(struckSize.width, struckSize.height, 2 * art);
    struck->addChild(strike, 1);
    engine::Sprite* was = storeart::frameSprite("FirstPurchaseAlert/was.png");
    was->setScale(0.6f);
    GridNode* beforeRow = GridNode::create(6 * art, was, struck, nullptr);
    beforeRow->setAnchorPoint(engine::Point(0.5f, 0.5f));
    beforeRow->setPosition(size.width / 2, size.height * 0.62f);
    addChild(beforeRow);

    QXLabelBMFont* price = createPriceLabel("Font/FirstPurchasePrice.fnt");
    // A null ends the argument list, so an empty node stands in when no price label could be made.
    GridNode* priceRow =
        GridNode::create(0, price ? static_cast<engine::Node*>(price) : engine::Node::create(), nullptr);
    priceRow->setAnchorPoint(engine::Point(0.5f, 0.5f));
    priceRow->setPosition(size.width / 2, size.height * 0.3f);
    addChild(priceRow);

    engine::Sprite* badge = storeart::frameSprite("FirstPurchaseAlert/discountBg.png");
    badge->setScale(0.5f);
    badge->setRotation(-30);
    badge->setPosition(170 * art, size.height - 170 * art);
    QXLabelSpriteFrame* times =
        QXLabelSpriteFrame::create("x10", "FirstPurchaseAlert/DiscountNumber/", nullptr);
    if (times) {
        times->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
        badge->addChild(times);
    }
    addChild(badge);

    engine::Sprite* timer = storeart::frameSprite("FirstPurchaseAlert/TimeBg.png");
    timer->setAnchorPoint(engine::Point(1, 0.5f));
    timer->setCascadeOpacityEnabled(true);
    timer->setScale(0.6f);
    timer->setPosition(size.width - 60 * art, size.height * 0.4f);
    // The zeros are replaced by update(0) before the view is first shown.
    m_pCountdownLabel = QXLabelSpriteFrame::create("00:00:00", "FirstPurchaseAlert/TimeNumber/", nullptr);
    if (m_pCountdownLabel) {
        m_pCountdownLabel->setPosition(timer->getContentSize().width / 2, timer->getContentSize().height / 2);
        timer->addChild(m_pCountdownLabel);
    }
    addChild(timer);

    addBuyButton("FirstPurchaseAlert/buttonBg_1.png", "FirstPurchaseAlert/buttonBg_2.png",
                 "FirstPurchaseAlert/GetNow.png");
    // Fills in the time at once instead of a frame later. If the window ends just now, the alert
    // has no parent and is not dismissed; scheduling afterwards lets the next frame do that.
    update(0);
    scheduleUpdate();
    return true;
}

void FirstPurchaseAlert::update(float dt) {
    (void)dt;
    const long long end = DataSource::sharedDataSource()->getGameUser()->getFirstPurchaseTime();
    const float left = secondsLeft(end);
    if (end < 0 || left <= 0) {
        unscheduleUpdate();
        // Dismissing needs a parent, and during createView there is none yet. The updates stop
        // first so that this branch isn't entered again each frame.
        if (getParent()) {
            dismiss(false);
        }
        return;
    }
    if (m_pCountdownLabel) {
        m_pCountdownLabel->setString(countdownText(left).c_str());
    }
}
