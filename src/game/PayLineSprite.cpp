/*
 * Turns a pay line number into a drawn path and a matching list of actions. The current machine's
 * type picks one of five tables of path strings, the line number picks the string, and parsePath
 * resolves its tokens to points using positions from GameConfig. addLinePointSprite then draws the
 * segments and records their moves, so picture and particle follow the same points. The order in
 * initWithPayLineType matters: init makes the draw node, the action array and the sizes, then the
 * colour is set, and the path comes last because it uses them all.
 */
#include "game/PayLineSprite.h"

#include "config/GameConfig.h"
#include "game/PayLineColor.h"
#include "game/SymbolSprite.h"
#include "kit/QXResNumber.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "slots/SlotsDefine.h"

#include "engine/runtime/ActionInstant.h"
#include "engine/runtime/ActionInterval.h"
#include "engine/runtime/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

using qorvex::QXResNumber;

namespace {

const char* const kPaths9[] = {
    "L1 R1",
    "L2 R2",
    "L3 R3",
    "L4 C:L3+o R4",
    "L5 C:L2-o R5",
    "L6 A:L6 B:L2+o D:L2+o E:R6 R6",
    "L7 A:L7 B:L3-o D:L3-o E:R7 R7",
    "L8 B:L8 D:R8 R8",
    "L9 B:L9 D:R9 R9",
};

const char* const kPaths15[] = {
    "L1 R1",
    "L2 R12",
    "L3 R13",
    "L4 C:L3+o R14",
    "L5 C:L2-o R15",
    "L6 A:L6 B:L2-o D:L2-o E:R11 R11",
    "L7 A:L7 B:L3+o D:L3+o E:R10 R10",
    "L8 B:L8 D:R8 R8",
    "L9 B:L9 D:R9 R9",
    "L6-o A:L6-o B:L3+o D:L2-o E:R10+o R10+o",
    "L7+o A:L7+o B:L2-o D:L3+o E:R11-o R11-o",
    "L2-o A:L2-o B:L1+o D:L1+o E:R12-o R12-o",
    "L3+o A:L3+o B:L1-o D:L1-o E:R13+o R13+o",
    "L4 A:L4 B:L1+o C:L2-o D:L1+o E:R14 R14",
    "L5 A:L5 B:L1-o C:L3+o D:L1-o E:R15 R15",
};

const char* const kPaths20[] = {
    "L1 R11",
    "L2 R12",
    "L3 R13",
    "L4 C:L3+o R14",
    "L5 C:L2-o R15",
    "L6-o A:L6-o B:L2-o D:L2-o E:R16-o R16-o",
    "L7+o A:L7+o B:L3+o D:L3+o E:R17+o R17+o",
    "L8 B:L8 D:R19 R19",
    "L9 B:L9 D:R18 R18",
    "L10 A:L10 B:L3+o D:R12-o E:R20 R20",
    "L1+o A:L1+o B:R12-o D:L3+o E:R11-o R11-o",
    "L2-o A:L2-o B:L1+o D:L1+o E:R12-o R12-o",
    "L3+o A:L3+o B:L10-o D:L10-o E:R13+o R13+o",
    "L4 A:L4 B:L1+o C:L4 D:L1+o E:R14 R14",
    "L5 A:L5 B:L10-o C:L5 D:L10-o E:R15 R15",
    "L6 B:L6 C:L2-o D:R16 R16",
    "L7 B:L7 C:L3+o D:R17 R17",
    "L8-o B:L8-o C:L3+o D:R18-o R18-o",
    "L9+o B:L9+o C:L2-o D:R19+o R19+o",
    "L10 A:L8 B:L5 D:L5 E:R18 R20",
};

const char* const kPaths25[] = {
    "L1 R1",
    "L2 R18",
    "L3 R25",
    "L4 C:L21+o R14",
    "L5 C:L24-o R15",
    "L10+o A:L10+o B:L24 D:L24 E:R6+o R6+o",
    "L11-o A:L11-o B:L21 D:L21 E:R7-o R7-o",
    "L20 B:L20 D:R8-o R8-o",
    "L13-o B:L13-o D:R9 R9",
    "L10 A:L10 B:L13+o D:L24-o E:R6 R6",
    "L11 A:L11 B:L20-o D:L21+o E:R7 R7",
    "L24 A:L24 B:L1+o D:L1+o E:R12 R12",
    "L13 A:L13 B:L1-o D:L1-o E:R8 R8",
    "L4 A:L4 B:L10 C:L2 D:L10 E:R14 R14",
    "L5 A:L5 B:L11 C:L3 D:L11 E:R15 R15",
    "L16 A:L1+o B:L1+o C:L24-o D:L1+o E:L1+o R22",
    "L17 A:L1-o B:L1-o C:L21+o D:L1-o E:L1-o R23",
    "L2-o B:L2-o C:L21+o D:R18-o R18-o",
    "L21 B:L21 C:L24-o D:R19 R19",
    "L20+o A:L20+o B:L3+o D:L3+o E:R9+o R9+o",
    "L21-o A:L21-o B:L2-o D:L2-o E:R19-o R19-o",
    "L16 B:L3 C:L20 D:L3 R22",
    "L17 B:L2 C:L13 D:L2 R23",
    "L24-o A:L24-o B:L21 C:L24 D:L21 E:R12-o R12-o",
    "L3+o A:L3+o B:L24 C:L21 D:L24 E:R25+o R25+o",
};

// No buttons here: heights are row centres, and the lines run from one edge of the window to the
// other. Offsets of up to 4 multiples either way keep lines that share a row apart.
const char* const kPaths30[] = {
    "<:y2 >:y2",
    "<:y1 >:y1",
    "<:y3 >:y3",
    "<:y1+o A:y1+o C:y3 E:y1+o >:y1+o",
    "<:y3+o A:y3+o C:y1 E:y3+o >:y3+o",
    "<:y2+o A:y2+o B:y1+o D:y1+o E:y2+o >:y2+o",
    "<:y2-o A:y2-o B:y3-o D:y3-o E:y2-o >:y2-o",
    "<:y1-o B:y1-o D:y3-o >:y3-o",
    "<:y3-o B:y3-o D:y1-o >:y1-o",
    "<:y2+2o A:y2+2o B:y3+2o D:y1+2o E:y2+2o >:y2+2o",
    "<:y2-2o A:y2-2o B:y1-2o D:y3-2o E:y2-2o >:y2-2o",
    "<:y1+2o A:y1+2o B:y2+2o D:y2+2o E:y1+2o >:y1+2o",
    "<:y3+2o A:y3+2o B:y2+2o D:y2+2o E:y3+2o >:y3+2o",
    "<:y1-2o A:y1-2o B:y2-2o C:y1 D:y2-2o E:y1-2o >:y1-2o",
    "<:y3-2o A:y3-2o B:y2-2o C:y3 D:y2-2o E:y3-2o >:y3-2o",
    "<:y2+3o B:y2+3o C:y1 D:y2+3o >:y2+3o",
    "<:y2-3o B:y2-3o C:y3 D:y2-3o >:y2-3o",
    "<:y1+3o B:y1+3o C:y3 D:y1+3o >:y1+3o",
    "<:y3+3o B:y3+3o C:y1 D:y3+3o >:y3+3o",
    "<:y1-3o A:y1-3o B:y3-3o D:y3-3o E:y1-3o >:y1-3o",
    "<:y3-3o A:y3-3o B:y1-3o D:y1-3o E:y3-3o >:y3-3o",
    "<:y2+4o A:y2+4o B:y3+4o C:y1 D:y3+4o E:y2+4o >:y2+4o",
    "<:y2-4o A:y2-4o B:y1-4o C:y3 D:y1-4o E:y2-4o >:y2-4o",
    "<:y1+4o A:y1+4o B:y3+4o C:y1 D:y3+4o E:y1+4o >:y1+4o",
    "<:y3+4o A:y3+4o B:y1+4o C:y3 D:y1+4o E:y3+4o >:y3+4o",
    "<:y3-4o A:y3-4o B:y1-4o D:y3-4o E:y1-4o >:y1-4o",
    "<:y1-4o A:y1-4o B:y3-4o D:y1-4o E:y3-4o >:y3-4o",
    "<:y1 A:y1 B:y3 C:y2 D:y3 E:y1 >:y1",
    "<:y3 A:y3 B:y1 C:y2 D:y1 E:y3 >:y3",
    "<:y3+o A:y3+o C:y1 D:y1 E:y2 >:y2",
};

engine::Point reelPoint(char reel) {
    GameConfig* config = GameConfig::sharedGameConfig();
    switch (reel) {
    case 'A':
        return config->getReelSpritePosition_A();
    case 'B':
        return config->getReelSpritePosition_B();
    case 'C':
        return config->getReelSpritePosition_C();
    case 'D':
        return config->getReelSpritePosition_D();
    default:
        return config->getReelSpritePosition_E();
    }
}

// "+o", "-2o" and the like: the signed multiple of the offset; 0 for an empty text.
int offsetMultiple(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    const int sign = text[0] == '-' ? -1 : 1;
    // The sign and the closing o are cut off: "-2o" leaves "2" and gives -2, "+o" leaves nothing
    // and counts as 1.
    const std::string digits = text.substr(1, text.size() - 2);
    return sign * (digits.empty() ? 1 : std::atoi(digits.c_str()));
}

// "L6-o", "R10", "y2+2o": the point of the button or, for a row, (0, its centre), with the
// offset added to its height.
engine::Point heightPoint(const std::string& text, int lineCount) {
    GameConfig* config = GameConfig::sharedGameConfig();
    // Digits run from the second character, and what follows them is the offset: "L10-o" splits
    // into 10 and "-o", "y2+2o" into 2 and "+2o".
    std::size_t end = 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        ++end;
    }
    const int number = std::atoi(text.substr(1, end - 1).c_str());
    engine::Point point;
    if (text[0] == 'y') {
        const float h = config->getSymbolSpriteHeight();
        // Rows count down from the top while y grows upward, with reel A's y as the bottom of the
        // window: row 1 is centred 2.5 symbol heights above it, row 3 half a height.
        point.y = config->getReelSpritePosition_A().y + (3.5f - static_cast<float>(number)) * h;
    } else {
        point = config->getPayLineMenuItemPotion(lineCount, number, text[0] == 'L');
    }
    point.y += static_cast<float>(offsetMultiple(text.substr(end))) * config->getPayLinePointOffset();
    return point;
}

} // namespace

// A plain token gives a whole point; one with a colon takes its height from the part after the
// colon and its x from the character before it. Points keep the order of the tokens, which is also
// the order the particle travels.
engine::PointArray* paylinesprite::parsePath(const std::string& path, int lineCount) {
    GameConfig* config = GameConfig::sharedGameConfig();
    const float halfCell = config->getSymbolSpriteWidth() / 2.0f;
    engine::PointArray* points = engine::PointArray::create(10);
    std::istringstream tokens(path);
    std::string token;
    while (tokens >> token) {
        if (token.size() > 2 && token[1] == ':') {
            engine::Point point = heightPoint(token.substr(2), lineCount);
            if (token[0] == '<') {
                // Reel positions are taken as cell centres, so half a symbol outward from reels A
                // and E reaches the window's edges.
                point.x = reelPoint('A').x - halfCell;
            } else if (token[0] == '>') {
                point.x = reelPoint('E').x + halfCell;
            } else {
                point.x = reelPoint(token[0]).x;
            }
            points->addControlPoint(point);
        } else {
            points->addControlPoint(heightPoint(token, lineCount));
        }
    }
    return points;
}

// The table carries no length, so a reader must stay below the line count it asked for.
const char* const* paylinesprite::pathTable(int lineCount) {
    switch (lineCount) {
    case 9:
        return kPaths9;
    case 15:
        return kPaths15;
    case 20:
        return kPaths20;
    case 25:
        return kPaths25;
    case 30:
        return kPaths30;
    default:
        return nullptr;
    }
}

PayLineSprite* PayLineSprite::createWithPayLineType(int payLineType) {
    PayLineSprite* sprite = new PayLineSprite();
    if (!sprite->initWithPayLineType(payLineType)) {
        sprite->release();
        return nullptr;
    }
    return engine::autoreleased(sprite);
}

PayLineSprite::~PayLineSprite() = default;

bool PayLineSprite::init() {
    if (!engine::Node::init()) {
        return false;
    }
    m_pDrawNode = engine::DrawNode::create();
    m_pDrawNode->setAnchorPoint(engine::Point(0.0f, 0.0f));
    m_pDrawNode->setPosition(0.0f, 0.0f);
    addChild(m_pDrawNode);
    m_pActionArray = engine::Array::create();

    QXResNumber* radius = QXResNumber::create();
    radius->setNumber(1.0f, qorvex::kQXFitResolution_320x480);
    radius->setNumber(3.0f, qorvex::kQXResolution_768x1280);
    radius->setNumber(5.0f, qorvex::kQXResolution_1536x2048);
    m_fLineRadius = radius->floatValue();
    QXResNumber* seconds = QXResNumber::create();
    // Time for one point of path length, so that long and short segments run at one speed: at
    // 0.003, a segment of 100 points takes 0.3 s.
    seconds->setNumber(0.003f, qorvex::kQXFitResolution_320x480);
    seconds->setNumber(0.0035f, qorvex::kQXResolution_768x1280);
    seconds->setNumber(0.0015f, qorvex::kQXFitResolution_768x1024);
    m_fSecondsPerPoint = seconds->floatValue();
    QXResNumber* corner = QXResNumber::create();
    corner->setNumber(10.0f, qorvex::kQXFitResolution_320x480);
    corner->setNumber(40.0f, qorvex::kQXResolution_768x1280);
    corner->setNumber(40.0f, qorvex::kQXResolution_1536x2048);
    m_fCornerLength = corner->floatValue();
    return true;
}

bool PayLineSprite::initWithPayLineType(int payLineType) {
    init();
    m_nPayLineType = payLineType;
    initPayLineColor();
    // The machine type stands for a line set, and two types share the one of 30 lines. For another
    // type no path is built: the point list stays null and the action list empty, yet the sprite
    // is still created.
    switch (DataSource::sharedDataSource()->getGameUser()->getCurrentSlotsType()) {
    case kSlotsType1:
        createPoint_9();
        break;
    case kSlotsType2:
        createPoint_15();
        break;
    case kSlotsType3:
        createPoint_20();
        break;
    case kSlotsType4:
        createPoint_25();
        break;
    case kSlotsType5:
    case kSlotsType1001:
        createPoint_30();
        break;
    default:
        break;
    }
    return true;
}

void PayLineSprite::initPayLineColor() {
    m_color = PayLineColor::colorWithPayLineType(m_nPayLineType);
}

void PayLineSprite::createPoint(int lineCount, const char* const* paths, int pathCount) {
    // Checked before the table is read at n - 1. A line outside the set gets an empty point list,
    // not null, and no actions.
    if (m_nPayLineType < 1 || m_nPayLineType > pathCount) {
        m_pPointList = engine::PointArray::create(10);
        return;
    }
    m_pPointList = paylinesprite::parsePath(paths[m_nPayLineType - 1], lineCount);
    addLinePointSprite(m_pPointList);
}

void PayLineSprite::createPoint_9() {
    createPoint(9, kPaths9, 9);
}

void PayLineSprite::createPoint_15() {
    createPoint(15, kPaths15, 15);
}

void PayLineSprite::createPoint_20() {
    createPoint(20, kPaths20, 20);
}

void PayLineSprite::createPoint_25() {
    createPoint(25, kPaths25, 25);
}

void PayLineSprite::createPoint_30() {
    createPoint(30, kPaths30, 30);
}

void PayLineSprite::addLinePointSprite(engine::PointArray* points) {
    if (!points || points->count() < 2) {
        return;
    }
    const engine::Color4F color(m_color.r / 255.0f, m_color.g / 255.0f, m_color.b / 255.0f, 1.0f);
    const std::vector<engine::Point>& list = points->getControlPoints();
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        const engine::Point& from = list[i];
        const engine::Point& to = list[i + 1];
        m_pDrawNode->drawSegment(from, to, m_fLineRadius, color);
        if (m_pActionArray->count() == 0) {
            m_pActionArray->addObject(engine::Place::create(from));
        }
        const float distance = std::hypot(to.x - from.x, to.y - from.y);
        m_pActionArray->addObject(engine::MoveTo::create(distance * m_fSecondsPerPoint, to));
    }
}

void PayLineSprite::addLinePointSprite(const engine::Point& from, const engine::Point& corner,
                                       const engine::Point& to, int steps, float radius) {
    const engine::Point a(from.x - corner.x, from.y - corner.y);
    const engine::Point b(to.x - corner.x, to.y - corner.y);
    const float lengthA = std::hypot(a.x, a.y);
    const float lengthB = std::hypot(b.x, b.y);
    // A leg without length has no direction to divide out; the corner then becomes a straight line
    // from start to end.
    if (lengthA <= 0.0f || lengthB <= 0.0f) {
        addLinePointSprite(from, to);
        return;
    }
    // Rounding can push the quotient just past 1 or -1, where acos gives no number.
    const float cosine = std::max(-1.0f, std::min(1.0f, (a.x * b.x + a.y * b.y) / (lengthA * lengthB)));
    const float angle = std::acos(cosine);
    // Distance from the corner to both tangent points: for a right angle tan(45 degrees) is 1, so
    // a radius of 10 starts the curve 10 before the corner. The radius has to be small enough for
    // this to fit within both legs.
    const float d = radius / std::tan(angle / 2.0f);
    const engine::Point t1(corner.x + a.x / lengthA * d, corner.y + a.y / lengthA * d);
    const engine::Point t2(corner.x + b.x / lengthB * d, corner.y + b.y / lengthB * d);
    addLinePointSprite(from, t1);
    addQuadBezier(t1, corner, t2, steps);
    addLinePointSprite(t2, to);
}

void PayLineSprite::addLinePointSprite(const engine::Point& from, const engine::Point& to) {
    if (m_pActionArray->count() == 0) {
        m_pActionArray->addObject(engine::Place::create(from));
    }
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    // About one sample a point of length, and at least one. The end itself is left out: a length
    // of 2.5 gives 3 samples, at 0, 1/3 and 2/3 of the way.
    const int points = std::max(1, static_cast<int>(std::ceil(distance)));
    for (int i = 0; i < points; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(points);
        addPointSprite(engine::Point(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    }
    m_pActionArray->addObject(engine::MoveTo::create(distance * m_fSecondsPerPoint, to));
}

void PayLineSprite::addQuadBezier(const engine::Point& start, const engine::Point& control,
                                  const engine::Point& end, int steps) {
    steps = std::max(1, steps);
    float length = 0.0f;
    engine::Point previous = start;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float u = 1.0f - t;
        const engine::Point point(u * u * start.x + 2.0f * u * t * control.x + t * t * end.x,
                                  u * u * start.y + 2.0f * u * t * control.y + t * t * end.y);
        addPointSprite(point);
        // Sums the chords between samples to get the curve's length, which sets the time of the
        // move; more steps bring it closer to the true length.
        length += std::hypot(point.x - previous.x, point.y - previous.y);
        previous = point;
    }
    // The quadratic curve as the engine's cubic one.
    engine::BezierConfig curve;
    // Two thirds of the way from either end to the control point gives exactly the same curve:
    // with a start of (0, 0) and a control of (9, 0), this point is (6, 0).
    curve.controlPoint1 = engine::Point(start.x + 2.0f / 3.0f * (control.x - start.x),
                                        start.y + 2.0f / 3.0f * (control.y - start.y));
    curve.controlPoint2 =
        engine::Point(end.x + 2.0f / 3.0f * (control.x - end.x), end.y + 2.0f / 3.0f * (control.y - end.y));
    curve.endPosition = end;
    m_pActionArray->addObject(engine::BezierTo::create(length * m_fSecondsPerPoint, curve));
}

void PayLineSprite::visit() {
    symbolsprite::visitInOrder(this);
}
