/*
 * Supplies the default action behaviour: starting records the target, stopping clears it, and
 * stepping or updating does nothing.
 */
#include "engine/runtime/Action.h"

namespace engine {

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
    m_pTarget = target;
    m_pOriginalTarget = target;
}

void Action::stop() {
    m_pTarget = nullptr;
}

void Action::step(float dt) {
    (void)dt;
}

void Action::update(float progress) {
    (void)progress;
}

} // namespace engine
