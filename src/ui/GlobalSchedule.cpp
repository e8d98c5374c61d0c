#include "ui/GlobalSchedule.h"

#include "engine/base/Ref.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"

namespace {

engine::Ref<GlobalSchedule> s_instance;

engine::Scheduler* scheduler() {
    return engine::Director::shared().getScheduler();
}

} // namespace

void GlobalSchedule::start(float interval, float delay) {
    if (s_instance) {
        return;
    }
    s_instance = engine::Ref<GlobalSchedule>::adopt(new GlobalSchedule());
    scheduler()->schedule(engine::scheduleSelector(&GlobalSchedule::globalUpdate), s_instance.get(), interval,
                          engine::Scheduler::kRepeatForever, delay, false);
}

void GlobalSchedule::stop() {
    s_instance = nullptr;
}

void GlobalSchedule::pause() {
    if (s_instance) {
        scheduler()->pauseTarget(s_instance.get());
    }
}

void GlobalSchedule::resume() {
    if (s_instance) {
        scheduler()->resumeTarget(s_instance.get());
    }
}

GlobalSchedule* GlobalSchedule::getInstance() {
    return s_instance.get();
}

GlobalSchedule::~GlobalSchedule() {
    scheduler()->unscheduleAllForTarget(this);
}

void GlobalSchedule::globalUpdate(float dt) {
    (void)dt;
    ++m_nTicks;
}
