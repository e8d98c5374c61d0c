/*
 * Builds a symbol cell's border as an ordinary pay-line path. The init sizes the node to the
 * configured symbol size less an inset for the resolution, sets the colour, timing and corner
 * values inherited from PayLineSprite, and finally hands the closed point list to
 * addLinePointSprite.
 */
#include "game/SymbolBorderNode.h"

#include "config/GameConfig.h"
#include "kit/QXResNumber.h"

using qorvex::QXResNumber;

SymbolBorderNode* SymbolBorderNode::createWithBorlderColor(const engine::Color3B& color) {
    SymbolBorderNode* border = new SymbolBorderNode();
    if (!border->initWithBorlderColor(color)) {
        border->release();
        return nullptr;
    }
    return engine::autoreleased(border);
}

bool SymbolBorderNode::initWithBorlderColor(const engine::Color3B& color) {
    if (!PayLineSprite::init()) {
        return false;
    }
    GameConfig* config = GameConfig::sharedGameConfig();
    const float widthInset = QXResNumber::create(19.0f, 25.0f, 30.0f, 30.0f, 10.0f)->floatValue();
    const float heightInset = QXResNumber::create(3.0f, 3.0f, 5.0f, 5.0f, 14.0f)->floatValue();
    const float w = config->getSymbolSpriteWidth() - widthInset;
    const float h = config->getSymbolSpriteHeight() - heightInset;
    setContentSize(engine::Size(w, h));
    m_color = color;
    // Scales whatever value the base class holds, so a change of the pay-line timing carries over
    // to borders at one and a half times.
    m_fSecondsPerPoint *= 1.5f;
    m_pPointList = engine::PointArray::create(8);
    m_pPointList->addControlPoint(engine::Point(0.0f, h));
    m_pPointList->addControlPoint(engine::Point(w, h));
    m_pPointList->addControlPoint(engine::Point(w, 0.0f));
    m_pPointList->addControlPoint(engine::Point(0.0f, 0.0f));
    // The first corner again: four edges need five points, and without this one the left edge
    // would stay open.
    m_pPointList->addControlPoint(engine::Point(0.0f, h));
    QXResNumber* corner = QXResNumber::create();
    corner->setNumber(7.0f, qorvex::kQXFitResolution_320x480);
    corner->setNumber(15.0f, qorvex::kQXResolution_768x1280);
    corner->setNumber(30.0f, qorvex::kQXResolution_1536x2048);
    m_fCornerLength = corner->floatValue();
    m_nCornerSteps = 90;
    addLinePointSprite(m_pPointList);
    return true;
}
