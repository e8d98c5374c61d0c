#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node, once per frame (the director updates it before the
// scheduler's updates and timers).
//
// Rules:
// - `addAction` starts the action at once (`startWithTarget`: a To action reads its start
//   value then); its first step comes with the next update and gets that frame's whole time.
//   An action added during an update (by a callback) gets its first step in the next update.
// - Actions of one target step in the order they were added; targets in the order they got
//   their first running action.
// - After a step the manager asks `isDone`; a finished action is removed and stopped. An
//   action removed early (`removeAction`, `Node::stopAllActions`, cleanup) is stopped too;
//   either way `stop` runs exactly once.
// - The target and the action being stepped stay alive until the step returns, even when a
//   callback of the action removes the node (with cleanup) or the action.
// - A paused target's actions do not step (nodes pause while they are not running). The
//   `paused` argument only counts for a target that has no running action yet.
// - Targets are not retained; actions are, while they run. A node stops its actions when it
//   is cleaned up or destroyed.
class ActionManager : public Object {
public:
    static ActionManager* create();
    ~ActionManager() override;

    // An action that is already running (on any target) is not added again.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // The first running action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, Node* target) const;
    std::size_t numberOfRunningActionsInTarget(Node* target) const;
    // The target's running actions in the order they step.
    std::vector<Action*> actionsOfTarget(Node* target) const;
    std::size_t runningActionCount() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    void update(float dt) override;

private:
    struct Slot {
        Ref<Action> action;
        std::uint64_t addedInUpdate;
    };
    struct Entry {
        Node* target;
        bool paused;
        bool dead;
        std::size_t live;
        std::vector<Slot> slots;
    };

    ActionManager() = default;
    Entry* findEntry(Node* target) const;
    void stopSlot(Entry* entry, std::size_t index);
    void compact();

    std::unordered_map<Node*, Entry*> m_entries;
    std::vector<std::unique_ptr<Entry>> m_order;
    // Actions removed during an update, released when it ends (one may be the action that is
    // being stepped).
    std::vector<Ref<Action>> m_removedDuringUpdate;
    std::uint64_t m_uUpdate = 0;
    bool m_bUpdating = false;
    bool m_bNeedsCompact = false;
};

} // namespace engine
