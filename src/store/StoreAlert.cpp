/*
 * Runs the store popup from opening to the payment report. Opening loads the art, builds the tab
 * bar, selects the requested tab and logs the visit. Tab contents are built on first use and
 * afterwards hidden rather than destroyed, so switching back is cheap. A tapped cell is turned
 * back into a product through its tag, and for boosters also the current booster type, then handed
 * to the billing helper. The result returns separately as a notification, heard only while the
 * store is on stage, and leads to analytics events tagged with the source the store was opened
 * from.
 */
#include "store/StoreAlert.h"

#include "store/BoostersMenuItem.h"
#include "store/BoostersTabMenuItem.h"
#include "store/ProductMenuItem.h"
#include "store/StoreArt.h"

#include "ui/GridNode.h"
#include "ui/QXLabelBMFont.h"
#include "ui/RadioMenu.h"

#include "kit/TextKeys.h"

#include "platform/QXUmengHelper.h"

#include "model/DataSource.h"
#include "model/GameUser.h"
#include "model/GameUserDefine.h"
#include "model/IAPCallback.h"
#include "model/IAPHelper.h"
#include "model/IAPProduct.h"

#include "config/IAPProductCfg.h"

#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/LayerColor.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/runtime/Sprite.h"

#include <string>

namespace {

const char kSheet[] = "StoreAlert/StoreAlert";
const char kCommonSheet[] = "Common/Common";
const char kTabTitleFont[] = "Font/StoreAlertTabTitle";

// Indexed directly by ShowStoreSource, so the order must match that enum and a new source needs
// its text at the same position. The strings end up in event names and attributes.
const char* const kSourceTexts[] = {"Lobby",
                                    "Game",
                                    "LuckySpin",
                                    "Boosters",
                                    "LobbyGems",
                                    "Double",
                                    "OutOfGems_Double",
                                    "OutOfGems_Unlock",
                                    "OutOfGems_CleanCD"};

// A content node of a tab: the size of the alert, at its origin.
engine::Node* contentNode(const engine::Size& size) {
    // Matching the alert's size and origin lets cells inside use the same coordinates as the alert
    // itself. Cascading opacity passes a fade of the parent on to the contents.
    engine::Node* node = engine::Node::create();
    node->setAnchorPoint(engine::Point(0, 0));
    node->setContentSize(size);
    node->setPosition(0, 0);
    node->setCascadeOpacityEnabled(true);
    return node;
}

// Upper bounds are inclusive: 10 falls in "0-10" and 11 in "11-50". A negative count also lands in
// the first range.
std::string gemsBucket(long long gems) {
    if (gems <= 10)
        return "0-10";
    if (gems <= 50)
        return "11-50";
    if (gems <= 100)
        return "51-100";
    if (gems <= 500)
        return "101-500";
    if (gems <= 1000)
        return "501-1000";
    if (gems <= 3000)
        return "1001-3000";
    return "3000-";
}

// Upper bounds are inclusive here too, though the labels share their ends: 5000 gives "1k-5k" and
// 5001 gives "5k-10k".
std::string coinsBucket(long long coins) {
    if (coins <= 1000)
        return "0-1k";
    if (coins <= 5000)
        return "1k-5k";
    if (coins <= 10000)
        return "5k-10k";
    if (coins <= 100000)
        return "10k-100k";
    if (coins <= 1000000)
        return "100k-1m";
    if (coins <= 10000000)
        return "1m-10m";
    return "10m--";
}

// Small counts are reported exactly and larger ones as ranges: 37 gives "37", 101 gives "101-1000"
// and 1001 gives "1000--".
std::string payGemsText(int count) {
    if (count <= 100)
        return std::to_string(count);
    if (count <= 1000)
        return "101-1000";
    return "1000--";
}

} // namespace

StoreAlert* StoreAlert::create(int tab, int source) {
    StoreAlert* store = new StoreAlert();
    if (!store->initWithBackgroundNode(storeart::fileSprite("Common/AlertBg_3.pvr.ccz"), tab, source)) {
        store->release();
        return nullptr;
    }
    return engine::autoreleased(store);
}

// The order matters: the art must be loaded before createView() makes sprites from it, the tabs
// must exist before one is picked, and the source must be stored before eventShowStore() reads it.
bool StoreAlert::initWithBackgroundNode(engine::Node* picture, int tab, int source) {
    if (!AlertBase::initWithBackgroundNode(picture)) {
        return false;
    }
    m_nSource = source;
    load();
    if (!createView()) {
        return false;
    }
    // An unknown tab value gives no item; the store then opens with the tab bar alone, and the
    // visit is still logged.
    engine::MenuItem* item = tab == kStoreAlertTabTypeBoosters ? m_pBoostersTab
                             : tab == kStoreAlertTabTypeGems   ? m_pGemsTab
                             : tab == kStoreAlertTabTypeCoins  ? m_pCoinsTab
                                                               : nullptr;
    if (item) {
        // The highlight in the tab menu and the content below are separate state. switchTab()
        // handles just the content, so a tab opened from code needs both calls.
        m_pTabMenu->setCurrentMenuItem(item);
        switchTab(tab);
    }
    eventShowStore();
    return true;
}

void StoreAlert::load() {
    storeart::loadWithTwin(kSheet);
    storeart::loadWithTwin(kCommonSheet);
}

// Releases the store's own sheet, its background and its two fonts; the common sheet that load()
// also requests is left loaded.
void StoreAlert::unload() {
    storeart::unloadWithTwin(kSheet);
    LayerBoard::unloadTextureForKey("Common/AlertBg_3");
    storeart::unloadLocalizedFont(kTabTitleFont);
    LayerBoard::unloadFontTextureForKey("Font/StoreAlertPrice");
}

bool StoreAlert::createView() {
    AlertBase::createView();
    setName("StoreAlert");
    setAnimationType(kAlertAnimationTop);
    setTouchPriority(kStoreTouchPriority);
    getBoardMenu()->setTouchPriority(kStoreMenuTouchPriority);

    const engine::Size size = getContentSize();
    const float art = artUnit();
    engine::MenuItemSprite* close =
        engine::MenuItemSprite::create(storeart::frameSprite("StoreAlert/button_close_1.png"),
                                       storeart::frameSprite("StoreAlert/button_close_2.png"), this,
                                       engine::menuSelector(&StoreAlert::closeMenuItemAction));

    // Offsets are in pixels of the background art, scaled by artUnit(), so the button keeps its
    // place in the corner at any alert size.
    close->setPosition(size.width - 50 * art, size.height - 50 * art);
    close->setName("StoreCloseButton");
    getBoardMenu()->addChild(close);

    // The three items are made before the radio menu because it takes them as its array; the menu
    // then keeps one of them current.
    m_pCoinsTab =
        createTabMenuItem("StoreAlert/tab_coins.png", qorvex::GameText::kStoreAlertTabTitleCoins.key,
                          engine::menuSelector(&StoreAlert::coinsTabMenuItemAction));
    m_pGemsTab = createTabMenuItem("StoreAlert/tab_gems.png", qorvex::GameText::kStoreAlertTabTitleGems.key,
                                   engine::menuSelector(&StoreAlert::gemsTabMenuItemAction));
    m_pBoostersTab =
        createTabMenuItem("StoreAlert/tab_boosters.png", qorvex::GameText::kStoreAlertTabTitleBoosters.key,
                          engine::menuSelector(&StoreAlert::boostersTabMenuItemAction));
    m_pCoinsTab->setName("CoinsTab");
    m_pGemsTab->setName("GemsTab");
    m_pBoostersTab->setName("BoostersTab");
    m_pTabMenu = RadioMenu::createWithArray({m_pCoinsTab, m_pGemsTab, m_pBoostersTab});
    m_pTabMenu->setPosition(0, 0);
    m_pTabMenu->setCascadeOpacityEnabled(true);
    m_pTabMenu->setTouchPriority(kStoreMenuTouchPriority);
    // One line under the top edge: coins, gems, boosters.
    const float tabY = size.height - 112 * art;
    // On an alert 1200 wide the tabs stand at x 284, 598 and 912, an even step of 314.
    m_pCoinsTab->setPosition(size.width / 2 - 316 * art, tabY);
    m_pGemsTab->setPosition(size.width / 2 - 2 * art, tabY);
    m_pBoostersTab->setPosition(size.width / 2 + 312 * art, tabY);
    // At 10 the tab bar lies above the content nodes, which are added later at the default order.
    addChild(m_pTabMenu, 10);
    return true;
}

// The plate with icon and title is a child behind both faces. The normal face lays button_tab_2
// over it, and the selected face is an empty node, so selecting a tab uncovers the plate. Icon and
// title therefore exist once and serve both states.
engine::MenuItem* StoreAlert::createTabMenuItem(const char* icon, const char* titleKey,
                                                engine::MenuSelector selector) {
    engine::Sprite* tab = storeart::frameSprite("StoreAlert/button_tab_1.png");
    tab->setCascadeOpacityEnabled(true);
    engine::String* title = qorvex::QXLocalizedString::sharedInstance()->getLocalizedStringFromFile(
        titleKey, qorvex::kGameTextTable);
    const std::string font = storeart::localizedFont(kTabTitleFont);
    engine::Node* titleLabel = QXLabelBMFont::create(title ? title->getCString() : "", font.c_str());
    // If the label can't be created, a plain node takes its place, so the row still gets two
    // entries and the tab still works.
    if (!titleLabel) {
        titleLabel = engine::Node::create();
    }
    engine::Sprite* iconSprite = storeart::frameSprite(icon);

    GridNode* row = GridNode::create(0, iconSprite, titleLabel, nullptr);
    row->setAnchorPoint(engine::Point(0.5f, 0.5f));
    row->setScale(0.55f);
    row->setPosition(tab->getContentSize().width / 2, tab->getContentSize().height / 2);
    tab->addChild(row);

    engine::Sprite* normal = storeart::frameSprite("StoreAlert/button_tab_2.png");
    engine::Node* selected = engine::Node::create();
    // An empty node has no size of its own; copying that of the normal face keeps the item equally
    // large in both states.
    selected->setContentSize(normal->getContentSize());
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, selected, this, selector);
    item->setAnchorPoint(engine::Point(0.5f, 0));

    tab->setAnchorPoint(engine::Point(0, 0));
    tab->setPosition(0, 0);
    item->addChild(tab, -1);
    return item;
}

void StoreAlert::onEnter() {
    AlertBase::onEnter();
    IAPHelper* iap = IAPHelper::sharedIAPHelper();
    // Prices are requested only if they haven't arrived before. The product cells listen for the
    // answer themselves, so nothing here waits for it or updates labels.
    if (!iap->getDidUpdateLocalizedPrice()) {
        iap->requestAllLocalizedPrice();
    }
    addNotification(engine::objectSelector(&StoreAlert::notificationDidPurchaseProduct),
                    kNotificationDidPurchaseProduct, nullptr);
}

// Pairs with the registration in onEnter(). A purchase that completes while the store is off stage
// is not reported from here.
void StoreAlert::onExit() {
    removeNotification(kNotificationDidPurchaseProduct);
    AlertBase::onExit();
}

// The current tab starts at 0, which is no tab, so the first call gets past the check. Choosing
// the tab already shown does nothing, and an unknown value leaves both the current tab and the
// content as they were.
void StoreAlert::switchTab(int tab) {
    if (tab == m_nCurrentTab) {
        return;
    }
    switch (tab) {
    case kStoreAlertTabTypeCoins:
        m_nCurrentTab = tab;
        createCoinsNode();
        break;
    case kStoreAlertTabTypeBoosters:
        m_nCurrentTab = tab;
        createBoostersNode();
        break;
    case kStoreAlertTabTypeGems:
        m_nCurrentTab = tab;
        createGemsNode();
        break;
    default:
        break;
    }
}

// A null sender means a call from code rather than a tap: the tab switches without the sound. The
// other two tab actions do the same.
void StoreAlert::coinsTabMenuItemAction(engine::Object* sender) {
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    switchTab(kStoreAlertTabTypeCoins);
}

void StoreAlert::boostersTabMenuItemAction(engine::Object* sender) {
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    switchTab(kStoreAlertTabTypeBoosters);
}

void StoreAlert::gemsTabMenuItemAction(engine::Object* sender) {
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    switchTab(kStoreAlertTabTypeGems);
}

// Builds the list for coins or gems; the two differ in the product lookup, the tap action and the
// cell names. The caller stores the node and decides when it is visible.
engine::Node* StoreAlert::createProductsNode(bool coins) {
    const engine::Size size = getContentSize();
    const float art = artUnit();
    engine::Node* node = contentNode(size);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->setCascadeOpacityEnabled(true);
    menu->setTouchPriority(kStoreMenuTouchPriority);
    node->addChild(menu, 10);
    IAPHelper* iap = IAPHelper::sharedIAPHelper();
    for (int n = 1; n <= kCellCount; ++n) {
        IAPProduct* product = coins ? iap->getCoinProduct(n) : iap->getGemProduct(n);
        ProductMenuItem* cell = ProductMenuItem::createWithProduct(product);
        // A product that is missing or has no config is skipped. Positions come from n and not
        // from the number of cells added, so its row stays empty and the others don't move up.
        if (!cell) {
            continue;
        }
        cell->setTarget(this, coins ? engine::menuSelector(&StoreAlert::coinsMenuItemAction)
                                    : engine::menuSelector(&StoreAlert::gemsMenuItemAction));
        // The tag is the product's number, from 1 up; the tap action passes it to the same lookup
        // to find the product again.
        cell->setTag(n);
        cell->setName((coins ? "CoinsProduct" : "GemsProduct") + std::to_string(n));
        // Six rows down from under the tabs.
        cell->setPosition(size.width / 2, (550 - 95 * static_cast<float>(n - 1)) * art);
        menu->addChild(cell);
    }
    addChild(node);
    return node;
}

// The node is built on the first visit and reused after that, so the cells and their prices
// survive a change of tab.
void StoreAlert::createCoinsNode() {
    if (!m_pCoinsNode) {
        m_pCoinsNode = createProductsNode(true);
    }
    showOnly(m_pCoinsNode);
}

void StoreAlert::createGemsNode() {
    if (!m_pGemsNode) {
        m_pGemsNode = createProductsNode(false);
    }
    showOnly(m_pGemsNode);
}

void StoreAlert::createBoostersNode() {
    if (!m_pBoostersNode) {
        const engine::Size size = getContentSize();
        const float art = artUnit();
        // The member is set before the rest is built because switchBoostersTab(), called at the
        // end of this block, returns at once while it is null.
        m_pBoostersNode = contentNode(size);
        addChild(m_pBoostersNode);
        engine::Sprite* line = storeart::frameSprite("StoreAlert/line.png");
        line->setAnchorPoint(engine::Point(0, 0.5f));
        line->setPosition(250 * art, 322 * art);
        m_pBoostersNode->addChild(line);
        m_pArrow = storeart::frameSprite("StoreAlert/arrow_2.png");
        m_pArrow->setAnchorPoint(engine::Point(0, 0.5f));

        // The arrow starts on the first row, so the slide that the first switchBoostersTab() call
        // runs covers no distance.
        m_pArrow->setPosition(275 * art, subTabY(kBoostersTypeX2));
        m_pBoostersNode->addChild(m_pArrow, 11);

        m_pBoostersSubTabMenu = RadioMenu::create();
        m_pBoostersSubTabMenu->setPosition(0, 0);
        m_pBoostersSubTabMenu->setTouchPriority(kStoreMenuTouchPriority);
        m_pBoostersSubTabMenu->setCascadeOpacityEnabled(true);
        for (int type = kBoostersTypeX2; type <= kBoostersTypeX10; ++type) {
            BoostersTabMenuItem* subTab = BoostersTabMenuItem::createWithIndex(type);
            subTab->setTarget(this, engine::menuSelector(&StoreAlert::boostersSubTabMenuItemAction));
            // The tag carries the booster type. The tap action reads it, and switchBoostersTab()
            // uses it to find the item to highlight.
            subTab->setTag(type);
            subTab->setName("BoostersTab" + std::to_string(type));

            subTab->setPosition(160 * art, subTabY(type));
            m_pBoostersSubTabMenu->addChild(subTab);
            if (type == kBoostersTypeX2) {
                m_pBoostersSubTabMenu->setCurrentMenuItem(subTab);
            }
        }
        m_pBoostersNode->addChild(m_pBoostersSubTabMenu, 10);
        // No booster type is current yet, so this call passes the check for an unchanged type and
        // builds the first grid of packs.
        switchBoostersTab(kBoostersTypeX2);
    }
    showOnly(m_pBoostersNode);
}

// Shared by the sub-tabs and the arrow, which keeps them level. The first type is at 495 art
// pixels and each next one 115 lower: 495, 380, 265 and 150. On an alert 600 wide the scale is
// 0.5, so the first is at 247.5.
float StoreAlert::subTabY(int boostersType) const {
    return (495 - 115 * static_cast<float>(boostersType - kBoostersTypeX2)) * artUnit();
}

float StoreAlert::artUnit() const {
    // Points per pixel of the 1200-wide background art.
    return getContentSize().width / 1200.0f;
}

// Tabs not visited yet are still null and are skipped. The nodes of the other tabs are hidden but
// kept, ready for the next visit.
void StoreAlert::showOnly(engine::Node* node) {
    for (engine::Node* content : {m_pCoinsNode, m_pBoostersNode, m_pGemsNode}) {
        if (content) {
            content->setVisible(content == node);
        }
    }
}

// Moves the arrow, the highlight and the pack grid together, so it serves calls from code as well
// as taps. It has no effect until the boosters tab has been built.
void StoreAlert::switchBoostersTab(int boostersType) {
    if (boostersType == m_nCurrentBoostersType || !m_pBoostersNode) {
        return;
    }
    if (m_pArrow) {
        // A quick second tap may come during the 0.2 second slide. Stopping the old move first
        // keeps two moves from pulling at the arrow; the new one starts from wherever it is.
        m_pArrow->stopAllActions();
        m_pArrow->runAction(
            engine::MoveTo::create(0.2f, engine::Point(m_pArrow->getPositionX(), subTabY(boostersType))));
    }
    m_nCurrentBoostersType = boostersType;
    if (m_pBoostersSubTabMenu) {
        if (engine::Node* subTab = m_pBoostersSubTabMenu->getChildByTag(boostersType)) {
            // The cast relies on this menu holding nothing but menu items under these tags, as
            // createBoostersNode() fills it.
            m_pBoostersSubTabMenu->setCurrentMenuItem(static_cast<engine::MenuItem*>(subTab));
        }
    }
    if (boostersType < kBoostersTypeX2 || boostersType > kBoostersTypeX10) {
        return;
    }
    // A reference to the array slot, not a copy: the assignment below stores the new grid for
    // later visits. Types 2 to 5 use slots 0 to 3.
    engine::Node*& packs = m_pBoosterPackNodes[boostersType - kBoostersTypeX2];
    if (!packs) {
        packs = createBoostersSubNode(boostersType);
        packs->setPosition(0, 0);
        packs->setCascadeOpacityEnabled(true);
        m_pBoostersNode->addChild(packs);
    }
    // Each type has its own grid under the same parent, so the others must be hidden or they would
    // overlap the chosen one.
    for (engine::Node* other : m_pBoosterPackNodes) {
        if (other) {
            other->setVisible(other == packs);
        }
    }
}

// Builds the two by two grid of one booster type. A pack that can't be created leaves its place
// empty.
engine::Node* StoreAlert::createBoostersSubNode(int boostersType) {
    const float art = artUnit();
    engine::Node* node = engine::Node::create();
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->setTouchPriority(kStoreMenuTouchPriority);
    node->addChild(menu);
    for (int pack = 1; pack <= kBoosterCellCount; ++pack) {
        BoostersMenuItem* cell = BoostersMenuItem::createWithIndex(pack, boostersType);
        if (!cell) {
            continue;
        }
        cell->setAnchorPoint(engine::Point(0, 1));
        cell->setTag(pack);
        cell->setName("BoostersPack" + std::to_string(pack));
        cell->setTarget(this, engine::menuSelector(&StoreAlert::boosterMenuItemAction));
        // Even packs go right and packs above 2 go to the lower row. In art pixels pack 1 is at
        // (320, 550), pack 2 at (650, 550), pack 3 at (320, 302) and pack 4 at (650, 302), each
        // measured to the cell's top left corner.
        const bool right = pack % 2 == 0;
        const bool bottom = pack > 2;
        cell->setPosition((right ? 650 : 320) * art, (bottom ? 302 : 550) * art);
        menu->addChild(cell);
    }
    return node;
}

engine::Node* StoreAlert::getBoosterPackNode(int boostersType) const {
    if (boostersType < kBoostersTypeX2 || boostersType > kBoostersTypeX10) {
        return nullptr;
    }
    return m_pBoosterPackNodes[boostersType - kBoostersTypeX2];
}

// Ignores a sender that is not a node or not shown. The check matters because hidden tabs keep
// their menus and items; the pack actions below apply it too.
void StoreAlert::boostersSubTabMenuItemAction(engine::Object* sender) {
    auto* subTab = dynamic_cast<engine::Node*>(sender);
    if (!subTab || !storeart::isShown(subTab)) {
        return;
    }
    playEffect(kSoundEffectButtonTap, false);
    switchBoostersTab(subTab->getTag());
}

void StoreAlert::coinsMenuItemAction(engine::Object* sender) {
    auto* cell = dynamic_cast<engine::Node*>(sender);
    if (cell && storeart::isShown(cell)) {
        // The tag was set by createProductsNode(). If the lookup finds nothing, purchase() drops
        // the null.
        purchase(IAPHelper::sharedIAPHelper()->getCoinProduct(cell->getTag()));
    }
}

void StoreAlert::gemsMenuItemAction(engine::Object* sender) {
    auto* cell = dynamic_cast<engine::Node*>(sender);
    if (cell && storeart::isShown(cell)) {
        purchase(IAPHelper::sharedIAPHelper()->getGemProduct(cell->getTag()));
    }
}

void StoreAlert::boosterMenuItemAction(engine::Object* sender) {
    auto* cell = dynamic_cast<engine::Node*>(sender);
    if (cell && storeart::isShown(cell)) {
        // The tag gives just the pack's number, 1 to 4, which repeats in every grid. The current
        // booster type completes the lookup, so it must match the grid on screen, which
        // switchBoostersTab() sees to.
        purchase(IAPHelper::sharedIAPHelper()->getBoosterProduct(cell->getTag(), m_nCurrentBoostersType));
    }
}

// Common end of the three pack actions. A null product stops here, without sound or event.
void StoreAlert::purchase(IAPProduct* product) {
    if (!product) {
        return;
    }
    playEffect(kSoundEffectButtonTap, false);
    // The model credits the purchase when the billing service reports it; nothing here.
    IAPHelper::sharedIAPHelper()->purchaseProduct(product);
    // Counts the tap, not a payment; whether the purchase went through is known only when the
    // notification arrives.
    eventClidkProduct(product);
}

void StoreAlert::closeMenuItemAction(engine::Object* sender) {
    (void)sender;
    playEffect(kSoundEffectButtonTap, false);
    dismiss(true);
}

std::string StoreAlert::getEventIDSuffix() const {
    // The bound is computed from the table, so it follows when a text is added.
    if (m_nSource < 0 || m_nSource >= static_cast<int>(sizeof kSourceTexts / sizeof kSourceTexts[0])) {
        return std::string();
    }
    return kSourceTexts[m_nSource];
}

// Relies on the enum's order: sources after kShowStoreSourceBoosters, 4 to 8, count as the gem
// store. Source 4 sends "ShowGemsStore" with "LobbyGems" as the attribute's key and the level as
// its value. A source added at the end would join the gem group.
void StoreAlert::eventShowStore() {
    const char* name = m_nSource > kShowStoreSourceBoosters ? "ShowGemsStore" : "ShowStore";
    qorvex::QXUmengHelper::event(name, storeart::attributes({{getEventIDSuffix(), storeart::levelText()}}));
}

void StoreAlert::eventClidkProduct(IAPProduct* product) {
    IAPProductCfg* cfg = product ? product->getProductCfg() : nullptr;
    // Without a config the type is -1, which matches no kind; the click is still sent, with an
    // empty product type. A coin pack tapped in a store opened from the lobby sends "Coins_Lobby".
    const int type = cfg ? cfg->getProductType() : -1;
    const std::string suffix = getEventIDSuffix();
    std::string kind;
    if (type == kIAPProductTypeCoins) {
        kind = "Coins_" + suffix;
    } else if (type == kIAPProductTypeGems) {
        kind = "Gems_" + suffix;
    } else if (type >= kIAPProductTypeBoosterX2 && type <= kIAPProductTypeBoosterX10) {
        kind = "Boosters_" + suffix;
    }
    qorvex::QXUmengHelper::event("ClickProduct",
                                 storeart::attributes({{"Level", storeart::levelText()},
                                                       {"ProductID", storeart::productText(product)},
                                                       {"ProductType", kind}}));
}

// Here the product type picks the event's name and the source travels in "From", whereas the click
// event joins the two in one attribute.
void StoreAlert::eventPaySuccess(IAPProduct* product) {
    IAPProductCfg* cfg = product ? product->getProductCfg() : nullptr;
    const int type = cfg ? cfg->getProductType() : -1;
    const char* name = type == kIAPProductTypeCoins                                            ? "PayCoins"
                       : type == kIAPProductTypeGems                                           ? "PayGems"
                       : type >= kIAPProductTypeBoosterX2 && type <= kIAPProductTypeBoosterX10 ? "PayBoosters"
                                                                                               : "";
    qorvex::QXUmengHelper::event(name, storeart::attributes({{"Level", storeart::levelText()},
                                                             {"ProductID", storeart::productText(product)},
                                                             {"From", getEventIDSuffix()}}));
}

// The sender is expected to be the product bought; any other object is ignored. Every product gets
// the payment event, and gem packs also send the more detailed "Gems_Buy".
void StoreAlert::notificationDidPurchaseProduct(engine::Object* sender) {
    auto* product = dynamic_cast<IAPProduct*>(sender);
    if (!product) {
        return;
    }
    eventPaySuccess(product);
    IAPProductCfg* cfg = product->getProductCfg();
    if (!cfg || cfg->getProductType() != kIAPProductTypeGems) {
        return;
    }
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    // The model has already credited the pack when this runs, so the reward is taken off to get
    // the balance the user had when buying. With 120 gems now and a reward of 100, the result is
    // 20, reported as "11-50". Were the credit to come after the notification, this figure would
    // be too low.
    const int gemsBefore = user->getGemsCount() - static_cast<int>(product->getRewardNumber());
    qorvex::QXUmengHelper::event(
        "Gems_Buy", storeart::attributes({{"ShowStoreSource", getEventIDSuffix()},
                                          {"CurrentGemsCount", gemsBucket(gemsBefore)},
                                          {"CurrentCoinsCount", coinsBucket(user->getCoinsCount())},
                                          {"ProductID", storeart::productText(product)},
                                          {"Level", storeart::levelText()},
                                          {"PayGemsCount", payGemsText(user->getPayGemsCount())}}));
}
