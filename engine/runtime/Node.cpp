/*
 * Implements the scene tree: parents own their children through references, and children point
 * back with a plain pointer. Adding a child passes down opacity and colour and, under a running
 * parent, makes it enter; removing undoes this. Each frame visit multiplies the node's matrix into
 * the renderer's, then draws negative z children, the node itself and the rest. The order is
 * cached and rebuilt when stale. Timers and actions live in the shared scheduler and action
 * manager, paused while the node is not running. Lifecycle walks go over snapshots, because
 * callbacks may change the child list.
 */
#include "engine/runtime/Node.h"

#include "engine/base/Log.h"
#include "engine/runtime/Action.h"
#include "engine/runtime/ActionManager.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLProgram.h"
#include "engine/runtime/Renderer.h"
#include "engine/runtime/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Shared by all nodes and raised on each add or reorder, so no two children of a parent have the
// same arrival number and ties in z are settled by it.
std::uint64_t g_uNextArrival = 1;

const float kRadiansPerDegree = 3.14159265358979f / 180.0f;

// Numbers in the dump: short and stable ("384", "0.5", "-12.25").
std::string number(float value) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 384.0 becomes "384", while 1234567
    // becomes "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string shortKind(const Object* object) {
    std::string kind = object->kindName();
    const std::string prefix = "engine::";
    if (kind.compare(0, prefix.size(), prefix) == 0) {
        kind.erase(0, prefix.size());
    }
    return kind;
}

} // namespace

// Both services are used later without a null test, so the Director must have them ready before
// the first node is made.
Node::Node()
    : m_pScheduler(Director::shared().getScheduler()),
      m_pActionManager(Director::shared().getActionManager()) {}

Node::~Node() {
    // A child may outlive this node through a reference held elsewhere, so its back pointer is
    // cleared before it can dangle.
    for (Ref<Node>& child : m_children) {
        child->m_pParent = nullptr;
    }
    // The manager and the scheduler know this node by its address, so both must forget it before
    // the memory goes.
    m_pActionManager->removeAllActionsFromTarget(this);
    m_pScheduler->unscheduleAllForTarget(this);
}

Node* Node::create() {
    Node* node = new Node();
    return autoreleasedIf(node, node->init());
}

bool Node::init() {
    return true;
}

void Node::coverWindow() {
    // The lower left corner then sits at the position, while scaling and rotation still work about
    // the middle of the window.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::shared().getWinSize());
}

// Tree -------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child) {
        addChild(child, child->getZOrder(), child->getTag());
    }
}

void Node::addChild(Node* child, int zOrder) {
    if (child) {
        addChild(child, zOrder, child->getTag());
    }
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        return;
    }
    // A node has one parent at a time; to move it, remove it from the old one first.
    if (child->m_pParent) {
        log("Node: %s already has a parent; not added", child->kindName().c_str());
        return;
    }
    // Such a link would close a loop, and the walks up and down the tree would not end.
    // isAncestorOf counts the node itself, so adding a node to itself is refused here too.
    if (child->isAncestorOf(this)) {
        log("Node: %s cannot become a child of its own descendant", child->kindName().c_str());
        return;
    }
    child->m_nZOrder = zOrder;
    child->m_uOrderOfArrival = g_uNextArrival++;
    child->setTag(tag);
    child->m_pParent = this;
    m_children.push_back(child);
    drawOrderChanged();
    // 255 and white are the neutral values: without cascading, the child shows its own opacity and
    // colour unchanged.
    child->updateDisplayedOpacity(m_bCascadeOpacity ? m_uDisplayedOpacity : 255);
    child->updateDisplayedColor(m_bCascadeColor ? m_displayedColor : Color3B::white());
    // A running parent brings the child on stage at once; otherwise the child enters with the
    // parent's own onEnter.
    if (m_bRunning) {
        child->onEnter();
        // Inside a scene that is still entering, the child finishes with the scene.
        if (m_bEnterFinished) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::setOrbitCamera(float radius, float zenithDegrees, float azimuthDegrees) {
    // Only stored here. The camera takes effect in nodeToParentDrawTransform alone, so bounding
    // boxes and point conversions do not see it.
    m_bOrbitCamera = true;
    m_fOrbitRadius = radius;
    m_fOrbitZenith = zenithDegrees;
    m_fOrbitAzimuth = azimuthDegrees;
}

void Node::resetOrbitCamera() {
    m_bOrbitCamera = false;
    m_fOrbitRadius = 1.0f;
    m_fOrbitZenith = 0.0f;
    m_fOrbitAzimuth = 0.0f;
}

Point Node::getOrbitFacing() const {
    if (!m_bOrbitCamera) {
        return Point(1.0f, 1.0f);
    }
    // Moving the eye by the zenith angle turns the node, as seen, by that angle about the
    // axis in its plane perpendicular to the azimuth; the diagonal of that rotation is how
    // much its x and y axes keep of their length (negative: mirrored, seen from behind).
    const float kRadians = 3.14159265358979f / 180.0f;
    // Zenith 60 and azimuth 0 give turn 0.5, along 1 and across 0, so the result is (0.5, 1): half
    // as wide, full height. Zenith 180 gives (-1, 1), a mirror image.
    const float turn = std::cos(m_fOrbitZenith * kRadians);
    const float along = std::cos(m_fOrbitAzimuth * kRadians);
    const float across = std::sin(m_fOrbitAzimuth * kRadians);
    return Point(1.0f - along * along * (1.0f - turn), 1.0f - across * across * (1.0f - turn));
}

AffineTransform Node::nodeToParentDrawTransform() const {
    const AffineTransform toParent = nodeToParentTransform();
    if (!m_bOrbitCamera) {
        return toParent;
    }
    const Point facing = getOrbitFacing();
    const Point centre(m_contentSize.width / 2.0f, m_contentSize.height / 2.0f);
    AffineTransform squeeze;
    squeeze.a = facing.x;
    squeeze.d = facing.y;
    // Keeps the centre fixed while squeezing. With width 100 and facing.x 0.5, tx is 25, so x 0
    // goes to 25, 50 stays at 50 and 100 goes to 75.
    squeeze.tx = centre.x * (1.0f - facing.x);
    squeeze.ty = centre.y * (1.0f - facing.y);
    return toParent.concat(squeeze);
}

Node* Node::getChildByName(const std::string& name) const {
    // An empty name finds nothing, rather than the first child whose name is empty.
    if (name.empty()) {
        return nullptr;
    }
    for (const Ref<Node>& child : m_children) {
        if (child->m_sName == name) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    // Searches in the order of adding, not of drawing; among children with equal tags the one
    // added first is returned.
    for (const Ref<Node>& child : m_children) {
        if (child->getTag() == tag) {
            return child;
        }
    }
    return nullptr;
}

std::vector<Node*> Node::getChildrenInDrawOrder() const {
    // During a visit with a changed child list, the cached order is still being walked and may
    // hold nulls for removed children. A fresh sorted copy is returned, leaving the cache alone.
    if (m_bVisitingChildren && m_bDrawOrderStale) {
        return sortedChildren();
    }
    return drawOrder();
}

std::vector<Node*> Node::sortedChildren() const {
    std::vector<Node*> order;
    order.reserve(m_children.size());
    for (const Ref<Node>& child : m_children) {
        order.push_back(child);
    }
    // Lower z first, then earlier arrival. Children with (z, arrival) of (0, 5), (-1, 9) and (0,
    // 3) come out as arrivals 9, 3, 5. Distinct arrivals leave no ties, so std::sort need not be
    // stable.
    const auto before = [](const Node* a, const Node* b) {
        return a->m_nZOrder != b->m_nZOrder ? a->m_nZOrder < b->m_nZOrder
                                            : a->m_uOrderOfArrival < b->m_uOrderOfArrival;
    };
    // Children are mostly added in order.
    if (!std::is_sorted(order.begin(), order.end(), before)) {
        std::sort(order.begin(), order.end(), before);
    }
    return order;
}

const std::vector<Node*>& Node::drawOrder() const {
    if (m_bDrawOrderStale) {
        m_drawOrder = sortedChildren();
        m_uDrawnBelow = 0;
        // Counts the leading children with negative z, which are drawn before the node itself: z
        // values -2, -1, 0, 3 give 2.
        while (m_uDrawnBelow < m_drawOrder.size() && m_drawOrder[m_uDrawnBelow]->m_nZOrder < 0) {
            ++m_uDrawnBelow;
        }
        m_bDrawOrderStale = false;
    }
    return m_drawOrder;
}

void Node::drawOrderChanged(const Node* removed) {
    m_bDrawOrderStale = true;
    // The cache holds plain pointers, and a visit may be walking it. Overwriting the removed child
    // with null keeps every index in place and stops the walk from touching a node that may be
    // gone. Outside a visit the stale mark is enough.
    if (removed && m_bVisitingChildren) {
        std::replace(m_drawOrder.begin(), m_drawOrder.end(), const_cast<Node*>(removed),
                     static_cast<Node*>(nullptr));
    }
}

bool Node::isAncestorOf(const Node* node) const {
    // Starts at the node itself, so a node counts as its own ancestor.
    for (const Node* current = node; current; current = current->m_pParent) {
        if (current == this) {
            return true;
        }
    }
    return false;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_pParent) {
        m_pParent->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    // A node that is not a direct child here is ignored, so nobody can detach another parent's
    // child by mistake.
    if (child && child->m_pParent == this) {
        detachChild(child, cleanup);
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // The child list may hold the last reference, and the callbacks below may drop it; this one
    // keeps the child alive to the end of the method.
    Ref<Node> keep(child);
    if (m_bRunning) {
        // The exit callbacks and the cleanup run while the child still has its parent, so they can
        // reach the rest of the tree.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // The exit callbacks may already have moved the child.
    if (child->m_pParent != this) {
        return;
    }
    child->m_pParent = nullptr;
    // Without a parent nothing dims or tints the child, so its displayed values return to its own.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::white());
    auto found = std::find(m_children.begin(), m_children.end(), keep);
    if (found != m_children.end()) {
        m_children.erase(found);
    }
    drawOrderChanged(child);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The callbacks of one child may remove or move its siblings, so the loop runs over a snapshot
    // and checks the parent again for each.
    for (Ref<Node>& child : childrenSnapshot()) {
        if (child->m_pParent == this) {
            detachChild(child, cleanup);
        }
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_pParent != this) {
        return;
    }
    child->m_nZOrder = zOrder;
    // The fresh arrival number puts the child in front of siblings with the same z, even when its
    // z does not change.
    child->m_uOrderOfArrival = g_uNextArrival++;
    drawOrderChanged();
}

// Properties -------------------------------------------------------------------------------

void Node::setZOrder(int zOrder) {
    // An attached node goes through its parent, whose cached order must be marked stale; a
    // detached one just keeps the value for a later addChild.
    if (m_pParent) {
        m_pParent->reorderChild(this, zOrder);
    } else {
        m_nZOrder = zOrder;
    }
}

void Node::setPosition(const Point& position) {
    m_position = position;
}

void Node::setAnchorPoint(const Point& anchor) {
    m_anchorPoint = anchor;
}

Point Node::getAnchorPointInPoints() const {
    const Point& anchor = getAnchorPoint();
    const Size& size = getContentSize();
    return Point(anchor.x * size.width, anchor.y * size.height);
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
}

void Node::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setOpacity(Byte opacity) {
    m_uOpacity = opacity;
    // The node's own opacity is kept apart from the displayed one, which is worked out again from
    // the parent whenever either changes.
    updateDisplayedOpacity(
        m_pParent && m_pParent->isCascadeOpacityEnabled() ? m_pParent->getDisplayedOpacity() : 255);
}

void Node::updateDisplayedOpacity(Byte parentOpacity) {
    // Scales by the parent and rounds down: 128 under a parent of 128 gives 16384 / 255 = 64. A
    // parent value of 255 leaves the node's own opacity as it is.
    m_uDisplayedOpacity = static_cast<Byte>(m_uOpacity * parentOpacity / 255);
    if (m_bCascadeOpacity) {
        for (Ref<Node>& child : m_children) {
            child->updateDisplayedOpacity(m_uDisplayedOpacity);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (m_bCascadeOpacity == enabled) {
        return;
    }
    m_bCascadeOpacity = enabled;
    // Turning the cascade off hands the children 255, which frees them from this node's opacity at
    // once.
    const Byte passed = enabled ? m_uDisplayedOpacity : 255;
    for (Ref<Node>& child : m_children) {
        child->updateDisplayedOpacity(passed);
    }
}

void Node::setColor(const Color3B& color) {
    m_color = color;
    updateDisplayedColor(m_pParent && m_pParent->isCascadeColorEnabled() ? m_pParent->getDisplayedColor()
                                                                         : Color3B::white());
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Works like the opacity, channel by channel: (255, 0, 200) under a parent of (126, 126, 126)
    // shows as (126, 0, 98).
    m_displayedColor = Color3B(static_cast<Byte>(m_color.r * parentColor.r / 255),
                               static_cast<Byte>(m_color.g * parentColor.g / 255),
                               static_cast<Byte>(m_color.b * parentColor.b / 255));
    if (m_bCascadeColor) {
        for (Ref<Node>& child : m_children) {
            child->updateDisplayedColor(m_displayedColor);
        }
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (m_bCascadeColor == enabled) {
        return;
    }
    m_bCascadeColor = enabled;
    const Color3B passed = enabled ? m_displayedColor : Color3B::white();
    for (Ref<Node>& child : m_children) {
        child->updateDisplayedColor(passed);
    }
}

// Geometry ---------------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    // Scale, then skew, then rotate (clockwise), about the anchor; then place the anchor (or,
    // ignoring it, the corner) at the position.
    // Most nodes neither turn nor skew: no trigonometry for them (the same values result).
    float cosine = 1.0f;
    float sine = 0.0f;
    if (getRotation() != 0.0f) {
        // The angle is negated because positive rotation is clockwise, while the matrix formulas
        // turn the other way. A rotation of 90 gives cosine 0 and sine -1, which sends the x axis
        // to (0, -1), downwards with y pointing up.
        const float radians = -getRotation() * kRadiansPerDegree;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    const float skewX = getSkewX() != 0.0f ? std::tan(getSkewX() * kRadiansPerDegree) : 0.0f;
    const float skewY = getSkewY() != 0.0f ? std::tan(getSkewY() * kRadiansPerDegree) : 0.0f;
    const float scaleX = getScaleX();
    const float scaleY = getScaleY();

    AffineTransform t;
    // Rotation x skew, then x scale.
    t.a = (cosine - sine * skewY) * scaleX;
    t.b = (sine + cosine * skewY) * scaleX;
    t.c = (cosine * skewX - sine) * scaleY;
    t.d = (sine * skewX + cosine) * scaleY;

    const Point anchor = getAnchorPointInPoints();
    Point origin = getPosition();
    if (isIgnoreAnchorPointForPosition()) {
        // Moving the origin by the anchor offset cancels the shift below, so an unscaled, unturned
        // node has its corner at the position.
        origin = origin + anchor;
    }
    // Solves for the offset that lands the anchor on the origin. Size 100 by 40, anchor (0.5,
    // 0.5), scale 2 and position (200, 100) give an anchor of (50, 20) and an offset of (100, 60);
    // 2 * 50 + 100 is 200 again.
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::parentToNodeTransform() const {
    return nodeToParentTransform().inverse();
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor's matrix goes on the left, so a point passes through the nearest parent first
    // and the root last.
    for (const Node* parent = m_pParent; parent; parent = parent->m_pParent) {
        t = parent->nodeToParentTransform().concat(t);
    }
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}

Rect Node::boundingBox() const {
    // The result is in the parent's coordinates and covers this node's own content size, not its
    // children.
    const Size& size = getContentSize();
    return nodeToParentTransform().apply(Rect(0.0f, 0.0f, size.width, size.height));
}

Point Node::convertToNodeSpace(const Point& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
    // The AR variants measure from the anchor instead of the lower left corner: with the anchor at
    // (50, 20), node point (60, 20) becomes (10, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// Drawing ----------------------------------------------------------------------------------

void Node::visit() {
    // Hiding a node hides its whole subtree, as the children are reached only from here.
    if (!isVisible()) {
        return;
    }
    Renderer& renderer = Renderer::shared();
    // Saved and put back at the end, so siblings visited next start from the parent's matrix and
    // not from this one's.
    const AffineTransform parent = renderer.currentMatrix();
    renderer.multiplyMatrix(nodeToParentDrawTransform());
    visitChildrenAndDraw();
    renderer.setMatrix(parent);
}

namespace {

// Visits order[i], first asking for the one after next to be loaded: siblings are far apart in
// memory and each visit reads a few of their cache lines.
inline void visitChild(const std::vector<Node*>& order, std::size_t i) {
#if defined(__GNUC__)
    if (i + 2 < order.size()) {
        // The entry is null when that sibling was removed during the walk. The steps of 64 reach
        // into the first 320 bytes of the node; a prefetch is only a hint and changes no result.
        if (const char* next = reinterpret_cast<const char*>(order[i + 2])) {
            for (int line = 0; line < 5; ++line) {
                __builtin_prefetch(next + line * 64);
            }
        }
    }
#endif
    if (Node* child = order[i]) {
        child->visit();
    }
}

} // namespace

void Node::visitChildrenAndDraw() {
    if (m_children.empty()) {
        draw();
        return;
    }
    // Walked by index: a child's visit may add or remove siblings (a removed one reads null).
    const std::vector<Node*>& order = drawOrder();
    const std::size_t below = m_uDrawnBelow;
    // Set only after the order is up to date. From here until the loops end, the cached list must
    // not be rebuilt: removals write nulls into it, and siblings added now are first drawn on a
    // later visit.
    m_bVisitingChildren = true;
    std::size_t i = 0;
    for (; i < below && i < order.size(); ++i) {
        visitChild(order, i);
    }
    draw();
    for (; i < order.size(); ++i) {
        visitChild(order, i);
    }
    m_bVisitingChildren = false;
}

void Node::setShaderProgram(GLProgram* program) {
    m_pShaderProgram = program;
}

GLProgram* Node::getShaderProgram() const {
    return m_pShaderProgram;
}

// Lifecycle --------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the walk, so a child added by a callback enters straight from addChild; the
    // running test in the loop then keeps it from entering twice.
    m_bRunning = true;
    m_bEnterFinished = false;
    resumeSchedulerAndActions();
    for (Ref<Node>& child : childrenSnapshot()) {
        if (child->m_pParent == this && !child->m_bRunning) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    m_bEnterFinished = true;
    for (Ref<Node>& child : childrenSnapshot()) {
        // Children that already got this call, for instance through addChild after the flag above
        // was set, are passed over.
        if (child->m_pParent == this && child->m_bRunning && !child->m_bEnterFinished) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    for (Ref<Node>& child : childrenSnapshot()) {
        if (child->m_pParent == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    // Timers and actions are paused, not dropped, so a node that enters again carries on with
    // them. Only cleanup removes them.
    pauseSchedulerAndActions();
    m_bRunning = false;
    m_bEnterFinished = false;
    for (Ref<Node>& child : childrenSnapshot()) {
        if (child->m_pParent == this && child->m_bRunning) {
            child->onExit();
        }
    }
}

void Node::cleanup() {
    // Drops the actions and timers of the whole subtree, so a node used again after this must
    // schedule and run them anew.
    stopAllActions();
    unscheduleAllSelectors();
    for (Ref<Node>& child : childrenSnapshot()) {
        child->cleanup();
    }
}

// Timers -----------------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
    // The last argument starts the timer paused when the node is not running; onEnter resumes it.
    // The other timers and runAction follow the same rule.
    m_pScheduler->scheduleUpdate(this, priority, !m_bRunning);
}

void Node::unscheduleUpdate() {
    m_pScheduler->unscheduleUpdate(this);
}

void Node::schedule(ScheduleSelector selector, float interval) {
    schedule(selector, interval, Scheduler::kRepeatForever, 0.0f);
}

void Node::schedule(ScheduleSelector selector, float interval, unsigned int repeat, float delay) {
    m_pScheduler->schedule(selector, this, interval, repeat, delay, !m_bRunning);
}

void Node::scheduleOnce(ScheduleSelector selector, float delay) {
    // No repeats and no interval: the whole wait is passed as the delay.
    schedule(selector, 0.0f, 0, delay);
}

void Node::unschedule(ScheduleSelector selector) {
    m_pScheduler->unschedule(selector, this);
}

bool Node::isScheduled(ScheduleSelector selector) const {
    return m_pScheduler->isScheduled(selector, const_cast<Node*>(this));
}

void Node::unscheduleAllSelectors() {
    m_pScheduler->unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    m_pScheduler->pauseTarget(this);
    m_pActionManager->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    m_pScheduler->resumeTarget(this);
    m_pActionManager->resumeTarget(this);
}

// Actions ----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    m_pActionManager->addAction(action, this, !m_bRunning);
    return action;
}

void Node::stopAllActions() {
    m_pActionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // A node stops only actions that run on itself; null and actions of other targets are ignored.
    if (action && action->getTarget() == this) {
        m_pActionManager->removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    m_pActionManager->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return m_pActionManager->getActionByTag(tag, const_cast<Node*>(this));
}

std::size_t Node::numberOfRunningActions() const {
    return m_pActionManager->numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// Dump -------------------------------------------------------------------------------------

std::string Node::dumpLine(int depth) const {
    // Two spaces for each level, then for example "Node tag=1 z=0 pos=(10,20) size=(100,40)
    // scale=(1,1) rot=0 visible opacity=255". Action kinds and the text from describe follow only
    // if there are some.
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    line += shortKind(this);
    line += " tag=" + std::to_string(getTag());
    line += " z=" + std::to_string(getZOrder());
    line += " pos=(" + number(getPosition().x) + "," + number(getPosition().y) + ")";
    line += " size=(" + number(getContentSize().width) + "," + number(getContentSize().height) + ")";
    line += " scale=(" + number(getScaleX()) + "," + number(getScaleY()) + ")";
    line += " rot=" + number(getRotation());
    line += isVisible() ? " visible" : " hidden";
    line += " opacity=" + std::to_string(getOpacity());
    const std::vector<Action*> actions = m_pActionManager->actionsOfTarget(const_cast<Node*>(this));
    if (!actions.empty()) {
        line += " actions=";
        for (std::size_t i = 0; i < actions.size(); ++i) {
            line += (i ? "," : "") + shortKind(actions[i]);
        }
    }
    const std::string details = describe();
    if (!details.empty()) {
        line += " " + details;
    }
    return line;
}

void Node::dumpInto(std::string& out, int depth) const {
    out += dumpLine(depth);
    out += '\n';
    // The parent's line comes first, then its children from back to front, so those with negative
    // z are listed below the parent although they are drawn before it. Hidden nodes are listed as
    // well.
    for (Node* child : getChildrenInDrawOrder()) {
        child->dumpInto(out, depth + 1);
    }
}

std::string Node::dumpTree() const {
    std::string out;
    dumpInto(out, 0);
    return out;
}

// Children snapshots --------------------------------------------------------------------------

namespace {

// Walk buffers by nesting depth; never freed, so nodes released at exit can still walk.
std::vector<std::vector<Ref<Node>>*>& snapshotBuffers() {
    // Holds pointers to the buffers, so when a deeper walk makes this list grow, the buffers that
    // outer walks are using stay where they are.
    static auto* s_pBuffers = new std::vector<std::vector<Ref<Node>>*>();
    return *s_pBuffers;
}
// The number of snapshots alive now, and so the index of the next free buffer. It has no lock, so
// these walks belong on one thread.
std::size_t g_uSnapshotDepth = 0;

} // namespace

Node::ChildrenSnapshot::ChildrenSnapshot(const std::vector<Ref<Node>>& children) {
    std::vector<std::vector<Ref<Node>>*>& buffers = snapshotBuffers();
    // A new buffer is made only when walks nest deeper than ever before; otherwise an old one is
    // reused with its memory.
    if (g_uSnapshotDepth == buffers.size()) {
        buffers.push_back(new std::vector<Ref<Node>>());
    }
    m_pChildren = buffers[g_uSnapshotDepth++];
    // Copies references, so the children stay alive during the walk even when a callback removes
    // them from the parent.
    m_pChildren->assign(children.begin(), children.end());
}

Node::ChildrenSnapshot::~ChildrenSnapshot() {
    // Releasing may run destructors that walk children of their own: one level deeper.
    m_pChildren->clear();
    // Lowering the depth any earlier would give this buffer to a nested walk while it is still
    // being cleared. Snapshots must therefore end in the reverse order of their making.
    --g_uSnapshotDepth;
}

} // namespace engine
