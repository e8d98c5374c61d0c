/*
 * Steps and stops the actions of many nodes while callbacks may add or remove actions at any
 * point. An entry per target is owned by the ordered list, which sets the step order, and is
 * looked up through a map keyed by node. Removal only empties slots and marks entries dead, so the
 * indexes and entry pointers held by running loops stay valid. The erasing is left to compact,
 * which update calls after its loops have ended.
 */
#include "engine/runtime/ActionManager.h"

#include "engine/base/Log.h"
#include "engine/runtime/Action.h"
#include "engine/runtime/Node.h"

#include <algorithm>

namespace engine {

ActionManager* ActionManager::create() {
    return autoreleased(new ActionManager());
}

ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::findEntry(Node* target) const {
    auto found = m_entries.find(target);
    return found == m_entries.end() ? nullptr : found->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    // A set target is what marks an action as running, so one action object cannot sit in two
    // slots.
    if (action->getTarget()) {
        log("ActionManager: %s is already running", action->kindName().c_str());
        return;
    }
    Entry* entry = findEntry(target);
    if (!entry) {
        m_order.emplace_back(new Entry{target, paused, false, 0, {}});
        entry = m_order.back().get();
        m_entries[target] = entry;
    }
    // The stamp lets update skip an action added while it runs: added in update 7, it is passed
    // over in 7 and first stepped in 8. Outside an update the stamp is 0, which matches no update
    // because the counter is raised before the first step.
    entry->slots.push_back(Slot{action, m_bUpdating ? m_uUpdate : 0});
    ++entry->live;
    // Starting comes last, when slot and count are already in place, so a start that calls back
    // into the manager finds the action registered.
    action->startWithTarget(target);
}

void ActionManager::stopSlot(Entry* entry, std::size_t index) {
    // The slot is emptied before `stop`, so a stop that reaches back into the manager finds
    // the action gone and it is stopped once only.
    Ref<Action> action = std::move(entry->slots[index].action);
    entry->slots[index].action = nullptr;
    m_bNeedsCompact = true;
    // The map drops the target as soon as its last action goes, while the dead entry stays in the
    // ordered list until compact. An action added from the stop call below therefore gets a new
    // entry at the end of the order.
    if (--entry->live == 0) {
        entry->dead = true;
        m_entries.erase(entry->target);
    }
    action->stop();
    if (m_bUpdating) {
        m_removedDuringUpdate.push_back(std::move(action));
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    Entry* entry = findEntry(action->getTarget());
    if (!entry) {
        return;
    }
    for (std::size_t i = 0; i < entry->slots.size(); ++i) {
        if (entry->slots[i].action == action) {
            stopSlot(entry, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    for (std::size_t i = 0; i < entry->slots.size(); ++i) {
        Action* action = entry->slots[i].action;
        if (action && action->getTag() == tag) {
            stopSlot(entry, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    // Stopping may add actions to the same target; those go too.
    while (Entry* entry = findEntry(target)) {
        // Slots appended by a stop are reached because the size is read again each round. Once the
        // entry is dead, the outer loop looks for a new one made for the same target.
        for (std::size_t i = 0; i < entry->slots.size() && !entry->dead; ++i) {
            if (entry->slots[i].action) {
                stopSlot(entry, i);
            }
        }
    }
}

void ActionManager::removeAllActions() {
    // The first key is fetched anew each round, since stopping erases map entries and would
    // invalidate an iterator kept across the call.
    while (!m_entries.empty()) {
        removeAllActionsFromTarget(m_entries.begin()->first);
    }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    if (Entry* entry = findEntry(target)) {
        for (const Slot& slot : entry->slots) {
            if (slot.action && slot.action->getTag() == tag) {
                return slot.action;
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    Entry* entry = findEntry(target);
    // The live count is used because emptied slots still count in the vector's size until compact
    // runs.
    return entry ? entry->live : 0;
}

std::vector<Action*> ActionManager::actionsOfTarget(Node* target) const {
    std::vector<Action*> actions;
    if (Entry* entry = findEntry(target)) {
        for (const Slot& slot : entry->slots) {
            if (slot.action) {
                actions.push_back(slot.action);
            }
        }
    }
    return actions;
}

std::size_t ActionManager::runningActionCount() const {
    std::size_t count = 0;
    for (const auto& entry : m_entries) {
        count += entry.second->live;
    }
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = findEntry(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = findEntry(target)) {
        entry->paused = false;
    }
}

bool ActionManager::isTargetPaused(Node* target) const {
    Entry* entry = findEntry(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    ++m_uUpdate;
    m_bUpdating = true;
    // The count is fixed before the loop, so entries created by callbacks wait for the next
    // update. The list may reallocate as it grows, but the entries are separate heap objects and
    // do not move.
    const std::size_t targets = m_order.size();
    for (std::size_t i = 0; i < targets; ++i) {
        Entry* entry = m_order[i].get();
        if (entry->dead || entry->paused) {
            continue;
        }
        Ref<Node> keepTarget(entry->target);
        // Size, dead and paused are checked again before each slot because the previous step may
        // have changed any of them; pausing the target from a callback holds back its remaining
        // actions at once.
        for (std::size_t j = 0; j < entry->slots.size() && !entry->dead && !entry->paused; ++j) {
            if (!entry->slots[j].action || entry->slots[j].addedInUpdate == m_uUpdate) {
                continue;
            }
            // A removed action goes to the removed list until the update ends, so it outlives
            // its own step without a reference taken for every step.
            Action* action = entry->slots[j].action;
            action->step(dt);
            // If the step removed its own action, the slot is already empty and the action
            // stopped. Comparing first avoids a second stop and a second decrement of the live
            // count.
            if (entry->slots[j].action == action && action->isDone()) {
                stopSlot(entry, j);
            }
        }
    }
    m_bUpdating = false;
    if (!m_removedDuringUpdate.empty()) {
        // The references are released from a local vector, so a destructor that calls back into
        // the manager does not touch the list being cleared.
        std::vector<Ref<Action>> removed;
        removed.swap(m_removedDuringUpdate);
    }
    if (m_bNeedsCompact) {
        compact();
    }
}

void ActionManager::compact() {
    m_bNeedsCompact = false;
    m_order.erase(std::remove_if(m_order.begin(), m_order.end(),
                                 [](const std::unique_ptr<Entry>& entry) { return entry->dead; }),
                  m_order.end());
    for (auto& entry : m_order) {
        // A size above the live count means there are holes: 3 slots with 2 live lose one. The
        // remaining slots keep their order, and with it the step order.
        if (entry->slots.size() != entry->live) {
            entry->slots.erase(std::remove_if(entry->slots.begin(), entry->slots.end(),
                                              [](const Slot& slot) { return !slot.action; }),
                               entry->slots.end());
        }
    }
}

} // namespace engine
