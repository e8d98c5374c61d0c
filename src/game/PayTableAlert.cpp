/*
 * Builds the pay table popup: a title, a row of dots and a horizontal pager whose four pages hold
 * the ordinary symbols, the special symbols, the pay lines and the rules. create makes the
 * background, and initWithBackgroundNode loads the textures and then calls createView, which
 * builds the frame first and fills the pages from the current machine; without a machine it fails.
 * After that the pager drives the view: its callback swaps title and dots for the page reached.
 * Sizes and places are mostly written in art units and converted by GameArt.
 */
#include "game/PayTableAlert.h"

#include "game/GameArt.h"
#include "game/PayLineNode.h"

#include "kit/QXLanguageHelper.h"
#include "kit/QXLocalizedString.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "slots/Reward.h"
#include "slots/Slots.h"
#include "ui/QXLabelBMFont.h"
#include "ui/QXLabelSpriteFrame.h"

#include "engine/base/String.h"
#include "engine/runtime/Layer.h"
#include "engine/runtime/MenuItemSprite.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/SpriteFrameCache.h"
#include "engine/runtime/Texture2D.h"

#include <cstdio>
#include <string>

using qorvex::QXLocalizedString;

namespace {

// Names without an extension: localisedFont finds the file for drawing, localisedKey the name for
// unloading.
const char* const kSymbolInfoFont = "Font/PayTableAlertSymbolInfo";
const char* const kInfoFont = "Font/PayTableAlertInfo";

std::string format(const char* pattern, int value) {
    // One integer goes into the pattern, and a result over 63 characters is cut.
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string localisedKey(const char* key) {
    engine::String* name = QXLocalizedString::sharedInstance()->getLocalizedString(key);
    return name ? name->getCString() : key;
}

std::string localisedFont(const char* font) {
    engine::String* name =
        QXLocalizedString::sharedInstance()->getLocalizedFile(font, qorvex::kLocalizedFileTypeFnt);
    return name ? name->getCString() : std::string(font) + ".fnt";
}

std::string text(const char* key) {
    engine::String* value = QXLocalizedString::sharedInstance()->getLocalizedStringFromFile(key, "GameText");
    // A missing text becomes an empty label rather than a failure.
    return value ? value->getCString() : "";
}

bool isRussian() {
    return qorvex::QXLanguageHelper::getCurrentLanguage() == qorvex::kQXLanguageRussian;
}

// A wrapped text in a localised bitmap font; an empty node when the font is missing.
engine::Node* infoLabel(const std::string& value, const char* font, float width, int alignment,
                        float lineSpacing) {
    QXLabelBMFont* label =
        QXLabelBMFont::create(value.c_str(), localisedFont(font).c_str(), width, alignment);
    if (!label) {
        // Callers anchor and place the result without a null check, so they need a node here too.
        return engine::Node::create();
    }
    // The line spacing that callers pass counts in Russian alone; other languages keep the label's
    // own.
    if (isRussian()) {
        label->setLineKerning(lineSpacing);
    }
    return label;
}

engine::Sprite* symbolPicture(int symbolType, float scale) {
    engine::Sprite* picture = GameArt::frameSprite(format("Symbol/Symbol_%d.png", symbolType));
    picture->setScale(scale);
    if (picture->getTexture()) {
        // The pictures are drawn below full size, hence the smoothing. It is set on the texture,
        // so other sprites that use the same texture get it as well.
        picture->getTexture()->setSmooth(true);
    }
    return picture;
}

// The pay of a pay-table entry; 0 for a missing one.
int payOf(Slots* slots, int symbolType, int count) {
    // For symbol 2 the special page reads this same number as free spins.
    Reward* reward = slots->getReward(symbolType, count);
    return reward ? reward->getRewardCount() : 0;
}

void addNumber(engine::Node* parent, const std::string& value, const char* glyphs,
               const engine::Point& anchor, const engine::Point& position, float offset) {
    QXLabelSpriteFrame* label = QXLabelSpriteFrame::create(value.c_str(), glyphs, nullptr);
    // When its label cannot be made, a number is left out and the rest of the page still builds.
    if (!label) {
        return;
    }
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setCharacterOffset(engine::Point(offset, 0));
    parent->addChild(label);
}

// "5." and the pay beside it.
void addPayRow(engine::Node* cell, int count, const std::string& pay, const engine::Point& anchor,
               float countX, float payX, float y) {
    addNumber(cell, format("%d.", count), "PayTableAlert/number_1/", anchor, engine::Point(countX, y),
              -GameArt::art(2));
    addNumber(cell, pay, "PayTableAlert/number_2/", anchor, engine::Point(payX, y), -GameArt::art(5));
}

// Where the line grids of a machine lie: columns, and in art the first column's x, the column
// step, the first row's y, the row step (offsets from the page centre), and the scale.
struct LineLayout {
    int lines;
    int columns;
    float x0;
    float dx;
    float y0;
    float dy;
    float scale;
};

// Kept in ascending order of lines, because layoutFor takes the first entry that is large enough.
// The entries differ in the rows they must fit: nine lines take 3 rows at full size, thirty take 6
// at 0.7.
const LineLayout kLineLayouts[] = {
    {9, 3, -216, 216, 131, 131, 1.0f},           {15, 5, -340, 170, 131, 131, 0.9f},
    {20, 5, -325, 162.5f, 175, 103.75f, 0.857f}, {25, 5, -325, 162.5f, 175, 77.5f, 0.7f},
    {30, 5, -325, 162.5f, 220, 77.5f, 0.7f},
};

// The layout of the smallest table that holds the lines.
const LineLayout& layoutFor(int lines) {
    // A count between two entries takes the larger: 12 lines use the layout for 15 and leave its
    // last places empty. Above 30 the last layout is used, and further rows continue below.
    for (const LineLayout& layout : kLineLayouts) {
        if (lines <= layout.lines) {
            return layout;
        }
    }
    return kLineLayouts[4];
}

} // namespace

PayTableAlert* PayTableAlert::create() {
    auto* alert = new PayTableAlert();
    return engine::autoreleasedIf(
        alert, alert->initWithBackgroundNode(GameArt::fileSprite("Common/AlertBg_1.pvr.ccz")));
}

bool PayTableAlert::initWithBackgroundNode(engine::Node* picture) {
    if (!AlertBase::initWithBackgroundNode(picture)) {
        return false;
    }
    // The textures must be there before createView asks for frames by name.
    load();
    return createView();
}

void PayTableAlert::load() {
    for (const char* key : {"GameLayer/PayTableAlert", "Common/Common"}) {
        LayerBoard::loadTextureForKey(key);
        LayerBoard::loadTextureForKey(localisedKey(key));
    }
}

void PayTableAlert::unload() {
    LayerBoard::unloadTextureForKey("GameLayer/PayTableAlert");
    LayerBoard::unloadTextureForKey(localisedKey("GameLayer/PayTableAlert"));
    // Not brought in by load: the background comes with create, and the fonts with the labels that
    // infoLabel makes.
    LayerBoard::unloadTextureForKey("Common/AlertBg_1");
    LayerBoard::unloadFontTextureForKey(localisedKey(kSymbolInfoFont));
    LayerBoard::unloadFontTextureForKey(localisedKey(kInfoFont));
}

bool PayTableAlert::createView() {
    AlertBase::createView();
    setAnimationType(kAlertAnimationTop);
    const engine::Size size = getContentSize();
    const float w = size.width;

    engine::MenuItemSprite* close = engine::MenuItemSprite::create(
        GameArt::frameSprite("Common/button_close_1.png"), GameArt::frameSprite("Common/button_close_2.png"),
        this, engine::menuSelector(&PayTableAlert::closeMenuItemAction));
    close->setAnchorPoint(engine::Point(0.5f, 0.5f));
    close->setPosition(GameArt::artPoint(1025, 665));
    close->setTag(kCloseButtonTag);
    getBoardMenu()->addChild(close);

    engine::Sprite* titlePlate = GameArt::frameSprite("Common/AlertTitleBg_1.png");
    titlePlate->setPosition(w / 2, GameArt::art(668));
    addChild(titlePlate);
    m_pTitle = GameArt::frameSprite("PayTableAlert/title_1.png");
    m_pTitle->setPosition(w / 2, GameArt::art(671));
    addChild(m_pTitle);

    for (int i = 0; i < kPageCount; ++i) {
        // The first dot starts lit, in step with title_1. The half span of 40.5 centres four dots
        // 27 apart: they lie at -40.5, -13.5, 13.5 and 40.5 from the middle.
        engine::Sprite* dot =
            GameArt::frameSprite(i == 0 ? "PayTableAlert/point_1.png" : "PayTableAlert/point_2.png");
        dot->setPosition(w / 2 - GameArt::art(40.5f) + static_cast<float>(i) * GameArt::art(27),
                         GameArt::art(72));
        addChild(dot);
        m_pPageDots[i] = dot;
    }

    const engine::Size page(GameArt::art(895), GameArt::art(548));
    m_pPageLayer = qorvex::QXScrollPageLayer::create(page, page, kPageCount);
    m_pPageLayer->ignoreAnchorPointForPosition(false);
    m_pPageLayer->setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_pPageLayer->setPosition(w / 2, size.height / 2);
    // Below the popup's swallowing priority, so that drags reach the pages first.
    m_pPageLayer->setTouchPriority(kMenuTouchPriority);
    m_pPageLayer->setStyle(qorvex::QXScrollPageLayerStyleHorizontal);
    m_pPageLayer->setBouncesRate(0.2f);
    m_pPageLayer->setClipToBounds(true);
    m_pPageLayer->setDelegate(this);
    addChild(m_pPageLayer);

    engine::Node* pages[kPageCount];
    for (int p = 0; p < kPageCount; ++p) {
        engine::Layer* layer = engine::Layer::create();
        layer->setContentSize(page);
        layer->ignoreAnchorPointForPosition(false);
        layer->setAnchorPoint(engine::Point(0.5f, 0.5f));
        // Pages lie side by side and are placed by their centres: in art units the first is
        // centred at 447.5, the second at 1342.5.
        layer->setPosition(page.width * static_cast<float>(p) + page.width / 2, page.height / 2);
        m_pPageLayer->addChild(layer);
        pages[p] = layer;
    }

    // Checked before the pages are filled, as the first two read pays from the machine directly; a
    // null one makes the whole popup fail.
    Slots* slots = DataSource::sharedDataSource()->getGameUser()->getCurrentSlots();
    if (!slots) {
        return false;
    }
    createSymbolPage(pages[0], slots);
    createSpecialSymbolPage(pages[1], slots);
    createPayLinePage(pages[2]);
    createRulePage(pages[3]);
    for (engine::Node* node : pages) {
        replaceNodeWithDynamicTexture(node);
    }
    return true;
}

void PayTableAlert::createSymbolPage(engine::Node* page, Slots* slots) {
    const engine::Size size = page->getContentSize();
    // Nine symbols fill a row of five and a row of four. Symbol 9 has index 5, so it opens the
    // second row, at a quarter of the page's height; the first row lies at three quarters.
    for (int symbol = 4; symbol <= 12; ++symbol) {
        const int index = symbol - 4;
        engine::Sprite* cell = GameArt::frameSprite("PayTableAlert/cellBg.png");
        cell->setAnchorPoint(engine::Point(0, 0.5f));
        cell->setPosition(GameArt::art(10) + size.width / 5 * static_cast<float>(index % 5),
                          size.height * 0.75f - size.height / 2 * static_cast<float>(index / 5));
        cell->setTag(symbol);
        page->addChild(cell);
        engine::Sprite* picture = symbolPicture(symbol, 0.65f);
        picture->setPosition(GameArt::artPoint(78, 195));
        cell->addChild(picture);
        // Indexed by 5 - count, so a pay keeps its own height: five in a row is at 107, two at 8,
        // and a skipped count leaves a gap.
        const float rows[] = {107, 74, 41, 8};
        for (int count = 5; count >= 2; --count) {
            const int pay = payOf(slots, symbol, count);
            // Five in a row always shows, 0 when the machine lacks the entry.
            if (count == 5 || pay > 0) {
                addPayRow(cell, count, format("%d", pay > 0 ? pay : 0), engine::Point(0, 0), GameArt::art(38),
                          GameArt::art(77), GameArt::art(rows[5 - count]));
            }
        }
    }
}

void PayTableAlert::createSpecialSymbolPage(engine::Node* page, Slots* slots) {
    const engine::Size size = page->getContentSize();
    // Left to right: symbol 3 with the wild text, 2 with the scatter text, 1 with the bonus text.
    // The symbol decides below which rows are added, and symbol 1 gets none.
    const struct {
        int symbol;
        const char* info;
    } specials[] = {
        {3, "PayTableAlert.wildInfo"}, {2, "PayTableAlert.scatterInfo"}, {1, "PayTableAlert.bonusInfo"}};
    const float rows[] = {336, 301, 266, 231};
    for (int k = 0; k < 3; ++k) {
        engine::Sprite* cell = GameArt::frameSprite("PayTableAlert/cellBg_2.png");
        cell->setAnchorPoint(engine::Point(0.5f, 0.5f));
        cell->setPosition(size.width / 3 * (static_cast<float>(k) + 0.5f), size.height / 2);
        cell->setTag(specials[k].symbol);
        page->addChild(cell);
        const float middle = cell->getContentSize().width / 2;
        engine::Sprite* picture = symbolPicture(specials[k].symbol, 0.8f);
        picture->setPosition(middle, GameArt::art(417));
        cell->addChild(picture);
        engine::Node* info = infoLabel(text(specials[k].info), kSymbolInfoFont, GameArt::art(270),
                                       kQXTextAlignmentCenter, GameArt::art(1));
        info->setAnchorPoint(engine::Point(0.5f, 0.5f));
        info->setPosition(middle, GameArt::art(95));
        cell->addChild(info);

        const engine::Point anchor(0, 0.5f);
        if (specials[k].symbol == 3) {
            // Unlike on the symbol page, a missing five in a row is not shown as 0 here.
            for (int count = 5; count >= 2; --count) {
                const int pay = payOf(slots, 3, count);
                if (pay > 0) {
                    addPayRow(cell, count, format("%d", pay), anchor, GameArt::art(90), GameArt::art(130),
                              GameArt::art(rows[5 - count]));
                }
            }
        } else if (specials[k].symbol == 2) {
            const qorvex::QXLanguageType language = qorvex::QXLanguageHelper::getCurrentLanguage();
            // The x of the picture's right edge, in art units; it lies further left for Chinese
            // and Russian.
            float freeSpinsX = 277;
            if (language == qorvex::kQXLanguageSimplifiedChinese ||
                language == qorvex::kQXLanguageTraditionalChinese) {
                freeSpinsX = 265;
            } else if (language == qorvex::kQXLanguageRussian) {
                freeSpinsX = 260;
            }
            // Stops at three, so an entry for two of symbol 2 would not show. A count without
            // spins loses its picture as well as its numbers.
            for (int count = 5; count >= 3; --count) {
                const int spins = payOf(slots, 2, count);
                if (spins <= 0) {
                    continue;
                }
                const float y = GameArt::art(rows[5 - count]);
                addPayRow(cell, count, format("%d", spins), anchor, GameArt::art(40), GameArt::art(55), y);
                engine::Sprite* freeSpins = GameArt::frameSprite("PayTableAlert/freeSpins.png");
                freeSpins->setAnchorPoint(engine::Point(1, 0.5f));
                freeSpins->setPosition(GameArt::art(freeSpinsX), y);
                cell->addChild(freeSpins);
            }
        }
    }
}

void PayTableAlert::createPayLinePage(engine::Node* page) {
    const engine::Size size = page->getContentSize();
    engine::Node* info =
        infoLabel(text("PayTableAlert.payLine"), kInfoFont, 0, kQXTextAlignmentCenter, GameArt::art(10));
    info->setAnchorPoint(engine::Point(0.5f, 0.5f));
    info->setPosition(size.width / 2, GameArt::art(35));
    page->addChild(info);

    // The count comes from the user and picks the layout, while the grids come from the machine,
    // so a line can be counted here and still be absent there.
    const int lines = DataSource::sharedDataSource()->getGameUser()->getMaxLineCount();
    const LineLayout& layout = layoutFor(lines);
    for (int k = 1; k <= lines; ++k) {
        PayLineNode* grid = PayLineNode::createWithType(k);
        if (!grid) {
            // A line the machine lacks leaves its place empty.
            continue;
        }
        const int column = (k - 1) % layout.columns;
        const int row = (k - 1) / layout.columns;
        grid->setAnchorPoint(engine::Point(0.5f, 0.5f));
        grid->setPosition(size.width / 2 + GameArt::art(layout.x0 + layout.dx * static_cast<float>(column)),
                          size.height / 2 + GameArt::art(layout.y0 - layout.dy * static_cast<float>(row)));
        grid->setScale(layout.scale);
        grid->setTag(k);
        page->addChild(grid);
    }
}

void PayTableAlert::createRulePage(engine::Node* page) {
    const engine::Size size = page->getContentSize();
    for (int k = 1; k <= 4; ++k) {
        engine::Sprite* plate = GameArt::frameSprite("PayTableAlert/cellBg_3.png");
        // Steps down from 180 by 100: the four plates lie at 180, 80, -20 and -120 from the
        // centre, in art units.
        plate->setPosition(size.width / 2, size.height / 2 + GameArt::art(180) -
                                               static_cast<float>(k - 1) * GameArt::art(100));
        plate->setTag(k);
        page->addChild(plate);
        const float middle = plate->getContentSize().height / 2;
        engine::Sprite* number = GameArt::frameSprite(format("PayTableAlert/number_%d.png", k));
        number->setPosition(GameArt::art(44), middle);
        plate->addChild(number);
        // The rule's number builds the text key as it does the picture name above, so rule k needs
        // both. The temporary string behind c_str lives until the whole statement ends, long
        // enough for text to use it.
        engine::Node* rule = infoLabel(text(format("PayTableAlert.gameRule_%d", k).c_str()), kInfoFont,
                                       GameArt::art(800), kQXTextAlignmentLeft, GameArt::art(8));
        rule->setAnchorPoint(engine::Point(0, 0.5f));
        rule->setPosition(GameArt::art(86), middle);
        plate->addChild(rule);
    }
}

void PayTableAlert::dismiss(bool animated) {
    AlertBase::dismiss(animated);
}

void PayTableAlert::closeMenuItemAction(engine::Object* sender) {
    // A null sender closes the popup without the tap sound, which suits a call from code.
    if (sender) {
        playEffect(kSoundEffectButtonTap, false);
    }
    dismiss(true);
}

void PayTableAlert::scrollPageLayerDidScrollToPage(qorvex::QXScrollPageLayer* layer, int page) {
    (void)layer;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    if (m_pTitle) {
        // Pages count from 0 and title pictures from 1, so page 2 shows title_3. A frame that is
        // not found leaves the old picture in place.
        if (engine::SpriteFrame* frame =
                frames.spriteFrameByName(format("PayTableAlert/title_%d.png", page + 1))) {
            m_pTitle->setDisplayFrame(frame);
        }
    }
    // Sets the dots one by one from the new page, so the page left behind need not be known.
    for (int i = 0; i < kPageCount; ++i) {
        engine::SpriteFrame* frame =
            frames.spriteFrameByName(i == page ? "PayTableAlert/point_1.png" : "PayTableAlert/point_2.png");
        if (m_pPageDots[i] && frame) {
            m_pPageDots[i]->setDisplayFrame(frame);
        }
    }
    m_nPage = page;
}

bool PayTableAlert::replaceNodeWithDynamicTexture(engine::Node* node) {
    (void)node;
    return false;
}

engine::Sprite* PayTableAlert::getPageDot(int index) const {
    return index >= 0 && index < kPageCount ? m_pPageDots[index] : nullptr;
}
