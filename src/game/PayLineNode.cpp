/*
 * Builds a small picture of one pay line out of layers: a grey ground, five cells in the line's
 * colour, black grid lines over them, the line's number at the left and a shadow under the bottom
 * edge. The rows of the cells come from the current machine's pay line and the colour from
 * PayLineColor. Initialisation fails if there is no current machine or if it lacks the line.
 */
#include "game/PayLineNode.h"

#include "game/GameArt.h"
#include "game/PayLineColor.h"

#include "model/DataSource.h"
#include "model/GameUser.h"
#include "slots/PayLine.h"
#include "slots/Slots.h"
#include "ui/QXLabelSpriteFrame.h"

#include "engine/runtime/LayerGradient.h"

#include <string>

namespace {

const engine::Color4B kBlack(0, 0, 0, 255);
const float kGridLineWidth = 2;

engine::LayerColor* placedLayer(const engine::Color4B& color, float width, float height,
                                const engine::Point& anchor, const engine::Point& position) {
    engine::LayerColor* layer = engine::LayerColor::create(color, width, height);
    // Without this the layer would ignore its anchor, and the grid lines, anchored at their
    // middle, would sit beside the cell borders instead of on them.
    layer->ignoreAnchorPointForPosition(false);
    layer->setAnchorPoint(anchor);
    layer->setPosition(position);
    return layer;
}

} // namespace

PayLineNode* PayLineNode::createWithType(int payLineType) {
    auto* node = new PayLineNode();
    return engine::autoreleasedIf(node, node->initWithType(payLineType));
}

bool PayLineNode::initWithType(int payLineType) {
    const engine::Size size(GameArt::art(140), GameArt::art(86));
    if (!initWithColor(engine::Color4B(160, 160, 160, 255), size.width, size.height)) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    ignoreAnchorPointForPosition(false);
    m_nPayLineType = payLineType;

    Slots* slots = DataSource::sharedDataSource()->getGameUser()->getCurrentSlots();
    PayLine* line = slots ? slots->getPayLineWithType(payLineType) : nullptr;
    if (!line) {
        return false;
    }
    const engine::Color3B rgb = PayLineColor::colorWithPayLineType(payLineType);
    const engine::Color4B color(rgb.r, rgb.g, rgb.b, 255);

    // Row 1 is the top row.
    const float cellWidth = size.width / 5;
    const float cellHeight = size.height / 3;
    const int rows[5] = {line->getPayPosition_A(), line->getPayPosition_B(), line->getPayPosition_C(),
                         line->getPayPosition_D(), line->getPayPosition_E()};
    // Height is counted from the bottom but rows from the top: row 1 starts at 2 cell heights, row
    // 2 at 1 and row 3 at 0.
    for (int reel = 0; reel < 5; ++reel) {
        addChild(placedLayer(color, cellWidth, cellHeight, engine::Point(0, 0),
                             engine::Point(static_cast<float>(reel) * cellWidth,
                                           static_cast<float>(3 - rows[reel]) * cellHeight)));
    }
    // Inner borders only, added after the cells so that they draw over them.
    for (int k = 1; k <= 4; ++k) {
        addChild(placedLayer(kBlack, kGridLineWidth, size.height, engine::Point(0.5f, 0),
                             engine::Point(cellWidth * static_cast<float>(k), 0)));
    }
    for (int k = 1; k <= 2; ++k) {
        addChild(placedLayer(kBlack, size.width, kGridLineWidth, engine::Point(0, 0.5f),
                             engine::Point(0, cellHeight * static_cast<float>(k))));
    }

    const std::string number = std::to_string(payLineType);
    if (QXLabelSpriteFrame* label =
            QXLabelSpriteFrame::create(number.c_str(), "PayTableAlert/number_2/", nullptr)) {
        label->setAnchorPoint(engine::Point(0.5f, 0.5f));
        // A negative x puts the number outside the grid's left edge, so neighbouring grids need a
        // gap there.
        label->setPosition(-13, size.height / 2);
        label->setCharacterOffset(engine::Point(-GameArt::art(4), 0));
        addChild(label);
    }

    engine::LayerGradient* shadow =
        engine::LayerGradient::create(engine::Color4B(0, 0, 0, 56), engine::Color4B(0, 0, 0, 0));
    shadow->setContentSize(engine::Size(size.width, GameArt::art(3)));
    shadow->ignoreAnchorPointForPosition(false);
    // Anchored by its top at y 0, the strip hangs below the node; order -1 keeps it behind.
    shadow->setAnchorPoint(engine::Point(0, 1));
    shadow->setPosition(0, 0);
    addChild(shadow, -1);
    return true;
}
