#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/runtime/AffineTransform.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Selectors.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class GLProgram;
class Scheduler;

// An element of the scene graph. Every property a screen sets can be read back, and
// `dumpTree` writes the subtree as text. With the renderer initialised the director draws the
// running scene every frame through `visit` (see `Renderer`); without it nothing is drawn.
//
// Children keep the order in which they were added; the drawing order is computed apart
// (`getChildrenInDrawOrder`: by z order, then by arrival, so equal z orders keep their
// order and a reordered child comes last among its equals).
//
// Geometry: the position is that of the anchor point in the parent's space, the anchor a
// fraction of the content size. With "ignore anchor point for position" (scenes and layers)
// the position is that of the lower left corner instead; scale, skew and rotation still turn
// about the anchor. Rotation is in degrees, clockwise; skew in degrees.
//
// Colour and opacity: a node's displayed value is its own, multiplied by its parent's
// displayed value when the parent cascades (`setCascadeOpacityEnabled`,
// `setCascadeColorEnabled`).
//
// Lifecycle: a node is running between `onEnter` and `onExit`. Adding a child to a running
// node enters it at once (`onEnter`, then `onEnterTransitionDidFinish`, unless the parent is
// still in its entering transition: then the child finishes with it; no node gets either
// callback twice for one entry); removing a child of
// a running node exits it (`onExitTransitionDidStart`, then `onExit`), then cleans it up when
// asked (`cleanup` stops the actions and timers of the whole subtree). A node's timers and
// actions are paused while it is not running and resume when it enters. Subclasses that
// override a lifecycle callback call the base version first (on exit: after their own work).
//
// Timers and actions run on the director's scheduler and action manager.
class Node : public Object {
public:
    static constexpr int kTagInvalid = -1;

    static Node* create();
    ~Node() override;
    virtual bool init();

    // Tree. The short forms keep the child's own z order and tag and forward to the full one.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getParent() const { return m_pParent; }
    const std::vector<Ref<Node>>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    // The first child (in order of addition) with the tag; null when none has it.
    Node* getChildByTag(int tag) const;
    // The same by name; null for an empty name.
    Node* getChildByName(const std::string& name) const;
    std::vector<Node*> getChildrenInDrawOrder() const;
    // Both go through `removeFromParentAndCleanup`, the one function a subclass overrides.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup);
    void removeChild(Node* child) { removeChild(child, true); }
    virtual void removeChildByTag(int tag, bool cleanup);
    void removeChildByTag(int tag) { removeChildByTag(tag, true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void reorderChild(Node* child, int zOrder);
    // Is this node the node, or one of its ancestors?
    bool isAncestorOf(const Node* node) const;

    // Properties.
    virtual void setZOrder(int zOrder);
    virtual int getZOrder() const { return m_nZOrder; }
    virtual void setTag(int tag) { m_nTag = tag; }
    virtual int getTag() const { return m_nTag; }
    // A name the game or a test finds the node by (empty by default).
    void setName(const std::string& name) { m_sName = name; }
    const std::string& getName() const { return m_sName; }
    std::uint64_t getOrderOfArrival() const { return m_uOrderOfArrival; }

    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    virtual const Point& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Point(x, getPosition().y)); }
    void setPositionY(float y) { setPosition(Point(getPosition().x, y)); }
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }

    virtual void setAnchorPoint(const Point& anchor);
    virtual const Point& getAnchorPoint() const { return m_anchorPoint; }
    // The anchor in points of the content size.
    Point getAnchorPointInPoints() const;
    virtual void ignoreAnchorPointForPosition(bool ignore) { m_bIgnoreAnchorPointForPosition = ignore; }
    virtual bool isIgnoreAnchorPointForPosition() const { return m_bIgnoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return m_contentSize; }

    // `setScale` sets both; `getScale` answers the x scale.
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX) { m_fScaleX = scaleX; }
    virtual void setScaleY(float scaleY) { m_fScaleY = scaleY; }
    virtual float getScale() const { return m_fScaleX; }
    virtual float getScaleX() const { return m_fScaleX; }
    virtual float getScaleY() const { return m_fScaleY; }
    virtual void setRotation(float degrees) { m_fRotation = degrees; }
    virtual float getRotation() const { return m_fRotation; }
    virtual void setSkewX(float degrees) { m_fSkewX = degrees; }
    virtual void setSkewY(float degrees) { m_fSkewY = degrees; }
    virtual float getSkewX() const { return m_fSkewX; }
    virtual float getSkewY() const { return m_fSkewY; }
    virtual void setVisible(bool visible) { m_bVisible = visible; }
    virtual bool isVisible() const { return m_bVisible; }

    virtual void setOpacity(Byte opacity);
    virtual Byte getOpacity() const { return m_uOpacity; }
    Byte getDisplayedOpacity() const { return m_uDisplayedOpacity; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    virtual bool isCascadeOpacityEnabled() const { return m_bCascadeOpacity; }
    virtual void updateDisplayedOpacity(Byte parentOpacity);
    virtual void setColor(const Color3B& color);
    virtual const Color3B& getColor() const { return m_color; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void setCascadeColorEnabled(bool enabled);
    virtual bool isCascadeColorEnabled() const { return m_bCascadeColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // The orbit camera the node is seen through (`OrbitCamera`): the eye sits on a sphere of
    // `radius` about the node's centre, `zenith` degrees from the z axis (which points out of
    // the screen) and `azimuth` degrees round it from the x axis. At zenith 0 the node is
    // seen face on; at zenith 90 with azimuth 0 it is seen edge on, turned about its y axis.
    // Drawing projects the node by it; `getOrbitFacing` gives the apparent x and y scale.
    void setOrbitCamera(float radius, float zenithDegrees, float azimuthDegrees);
    bool hasOrbitCamera() const { return m_bOrbitCamera; }
    float getOrbitRadius() const { return m_fOrbitRadius; }
    float getOrbitZenith() const { return m_fOrbitZenith; }
    float getOrbitAzimuth() const { return m_fOrbitAzimuth; }
    // How much of its width and height the node shows through its orbit camera (1, 1
    // without one; cos(zenith) across the turn axis; negative when seen from behind).
    Point getOrbitFacing() const;
    void resetOrbitCamera();
    // The node-to-parent transform the node is drawn with: `nodeToParentTransform` with the
    // content squeezed about its centre by `getOrbitFacing`. Touches and bounds ignore the
    // camera.
    AffineTransform nodeToParentDrawTransform() const;

    // A pointer or an object the game attaches to the node (the object is retained).
    void* getUserData() const { return m_pUserData; }
    void setUserData(void* data) { m_pUserData = data; }
    Object* getUserObject() const { return m_pUserObject; }
    void setUserObject(Object* object) { m_pUserObject = object; }

    // Geometry.
    // The content rectangle in the parent's space (axis-aligned bounds).
    Rect boundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // The same, with node points measured from the anchor point.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;

    // Drawing. `visit` skips an invisible subtree; otherwise it pushes the node's drawing
    // transform (`nodeToParentDrawTransform`) and draws the children of negative z order, the
    // node itself (`draw`), then the rest. Nodes that wrap their drawing (scissor, stencil)
    // override `visit`.
    virtual void visit();
    virtual void draw() {}
    // The program the node draws with; null for the kind's default.
    virtual void setShaderProgram(GLProgram* program);
    GLProgram* getShaderProgram() const;

    // Lifecycle.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the actions and timers of the node and of all its descendants.
    virtual void cleanup();
    bool isRunning() const { return m_bRunning; }

    // Timers on the director's scheduler; paused while the node is not running.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Every frame / every `interval` seconds until unscheduled.
    void schedule(ScheduleSelector selector) { schedule(selector, 0.0f); }
    void schedule(ScheduleSelector selector, float interval);
    // 1 + repeat firings, the first after `delay` seconds (see `Scheduler`).
    void schedule(ScheduleSelector selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(ScheduleSelector selector, float delay);
    void unschedule(ScheduleSelector selector);
    bool isScheduled(ScheduleSelector selector) const;
    // Every timer and the per-frame update of this node.
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Actions on the director's action manager.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    Scheduler* getScheduler() const { return m_pScheduler; }
    ActionManager* getActionManager() const { return m_pActionManager; }

    // The subtree as text, one node a line, children in drawing order, indented by two
    // spaces a level: kind, tag, z, position, size, scale, rotation, visibility, opacity,
    // running actions, then what `describe` adds.
    std::string dumpTree() const;
    virtual void dumpInto(std::string& out, int depth) const;
    // Kind-specific details for the dump line (a sprite's picture, a label's text).
    virtual std::string describe() const { return std::string(); }

protected:
    Node();
    // `visit` without the visibility test and the transform: children below zero, `draw`,
    // the rest.
    void visitChildrenAndDraw();
    // One dump line without the line break.
    std::string dumpLine(int depth) const;
    // The set-up of a node that covers the window (a scene, a layer): content size = the
    // window size now, anchor (0.5, 0.5) ignored for its position.
    void coverWindow();

private:
    void detachChild(Node* child, bool cleanup);
    // A copy of the children, to walk them while callbacks change the list. The copies go
    // into buffers kept from one walk to the next, one per nesting depth, so entering, leaving
    // and cleaning up allocate nothing once the buffers have grown.
    class ChildrenSnapshot {
    public:
        explicit ChildrenSnapshot(const std::vector<Ref<Node>>& children);
        ~ChildrenSnapshot();
        ChildrenSnapshot(const ChildrenSnapshot&) = delete;
        ChildrenSnapshot& operator=(const ChildrenSnapshot&) = delete;
        std::vector<Ref<Node>>::iterator begin() { return m_pChildren->begin(); }
        std::vector<Ref<Node>>::iterator end() { return m_pChildren->end(); }

    private:
        std::vector<Ref<Node>>* m_pChildren;
    };
    ChildrenSnapshot childrenSnapshot() const { return ChildrenSnapshot(m_children); }
    // The children sorted for drawing, kept until a child is added, removed or reordered.
    std::vector<Node*> sortedChildren() const;
    const std::vector<Node*>& drawOrder() const;
    // During a visit a removed child is also cleared from the order being walked.
    void drawOrderChanged(const Node* removed = nullptr);

    // What actions change every frame comes first, next to the reference count, so a running
    // action touches as few cache lines of its node as it can.
    Point m_position;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    float m_fRotation = 0.0f;
    Byte m_uOpacity = 255;
    Byte m_uDisplayedOpacity = 255;
    bool m_bCascadeOpacity = false;
    bool m_bVisible = true;
    Color3B m_color;
    Color3B m_displayedColor;
    bool m_bCascadeColor = false;
    bool m_bRunning = false;
    // Has had `onEnterTransitionDidFinish` since it last entered.
    bool m_bEnterFinished = false;
    bool m_bIgnoreAnchorPointForPosition = false;

    Node* m_pParent = nullptr;
    std::vector<Ref<Node>> m_children;
    int m_nTag = kTagInvalid;
    int m_nZOrder = 0;
    std::uint64_t m_uOrderOfArrival = 0;
    Point m_anchorPoint;
    Size m_contentSize;
    float m_fSkewX = 0.0f;
    float m_fSkewY = 0.0f;

    std::string m_sName;
    bool m_bOrbitCamera = false;
    float m_fOrbitRadius = 1.0f;
    float m_fOrbitZenith = 0.0f;
    float m_fOrbitAzimuth = 0.0f;
    void* m_pUserData = nullptr;
    Ref<Object> m_pUserObject;
    Ref<Scheduler> m_pScheduler;
    Ref<ActionManager> m_pActionManager;
    Ref<GLProgram> m_pShaderProgram;

    mutable std::vector<Node*> m_drawOrder;
    // Children below zero at the front of `m_drawOrder`.
    mutable std::size_t m_uDrawnBelow = 0;
    mutable bool m_bDrawOrderStale = false;
    // While set, `m_drawOrder` is being walked and is not rebuilt.
    bool m_bVisitingChildren = false;
};

} // namespace engine
