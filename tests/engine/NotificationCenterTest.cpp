/*
 * Posts notifications to listeners that write their name and the posted number to a journal, and
 * checks who hears what and in which order. The center is shared by the whole process, so a
 * registration left behind would carry over into the next test. The tests therefore remove what
 * they registered, and the listener's destructor does so as well. Two cases change the
 * registrations, or destroy the listener, while a post is being delivered.
 */
#include "engine/runtime/NotificationCenter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Integer.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

class Listener : public Object {
public:
    static Listener* create(const std::string& name, Journal* journal) {
        Listener* listener = new Listener();
        listener->m_name = name;
        listener->m_journal = journal;
        return autoreleased(listener);
    }
    // Being registered does not keep a listener alive, so it has to leave the center before its
    // memory goes.
    ~Listener() override { NotificationCenter::shared().removeAllObservers(this); }

    void heard(Object* object) {
        const Integer* number = cast<Integer>(object);
        // A posted 1 heard by "a" becomes "a:1"; no object, or one that is not an Integer, gives
        // "a:-".
        m_journal->push_back(m_name + (number ? ":" + std::to_string(number->getValue()) : ":-"));
        // Called last, after the entry is written, because the callback may drop the listener's
        // last reference.
        if (onHeard) {
            onHeard();
        }
    }

    std::function<void()> onHeard;

private:
    std::string m_name;
    Journal* m_journal = nullptr;
};

class NotificationCenterTest : public testing::Test {
protected:
    NotificationCenter& center = NotificationCenter::shared();
    Journal journal;

    Ref<Listener> listener(const std::string& name) { return Listener::create(name, &journal); }
    void observe(Listener* target, const std::string& name, Object* filter = nullptr) {
        center.addObserver(target, objectSelector(&Listener::heard), name, filter);
    }
};

} // namespace

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderWithTheObjectFilter) {
    Ref<Listener> a = listener("a");
    Ref<Listener> b = listener("b");
    Ref<Listener> c = listener("c");
    Ref<Integer> one = Integer::create(1);
    Ref<Integer> two = Integer::create(2);
    observe(b, "kTestOrder");
    observe(a, "kTestOrder", one); // only posts of that very object
    observe(c, "kTestOrder");
    observe(b, "kTestOrder"); // again: ignored
    observe(c, "kTestOther");
    EXPECT_EQ(center.observerCount("kTestOrder"), 3u);

    center.postNotification("kTestOrder", one);
    center.postNotification("kTestOrder", two);
    center.postNotification("kTestOrder");
    // "a" is absent from the second and third posts: its filter matches neither the other Integer
    // nor a post without an object.
    EXPECT_EQ(journal, (Journal{"b:1", "a:1", "c:1", "b:2", "c:2", "b:-", "c:-"}));

    center.removeObserver(b, "kTestOrder");
    EXPECT_FALSE(center.hasObserver(b, "kTestOrder"));
    // Two, because c observes both names; the count covers registrations, not listeners.
    EXPECT_EQ(center.removeAllObservers(c), 2u);
    journal.clear();
    center.postNotification("kTestOrder", one);
    center.postNotification("kTestOther");
    EXPECT_EQ(journal, Journal{"a:1"});
    center.removeAllObservers(a);
}

TEST_F(NotificationCenterTest, RemovalAndAdditionDuringAPost) {
    Ref<Listener> first = listener("first");
    Ref<Listener> second = listener("second");
    Ref<Listener> third = listener("third");
    Ref<Listener> late = listener("late");
    observe(first, "kTestChange");
    observe(second, "kTestChange");
    observe(third, "kTestChange");
    // The first removes itself and the third, and brings in a newcomer.
    first->onHeard = [&] {
        center.removeObserver(first, "kTestChange");
        center.removeObserver(third, "kTestChange");
        observe(late, "kTestChange");
    };
    center.postNotification("kTestChange");
    // The third was removed before its turn and is skipped within the same post, while the
    // newcomer has to wait for the next one.
    EXPECT_EQ(journal, (Journal{"first:-", "second:-"}));
    journal.clear();
    center.postNotification("kTestChange");
    EXPECT_EQ(journal, (Journal{"second:-", "late:-"}));
    center.removeAllObservers(second);
    center.removeAllObservers(late);
}

TEST_F(NotificationCenterTest, AnObserverMayDropItsLastReferenceWhileCalled) {
    Ref<Listener> holder = listener("gone");
    Listener* raw = holder.get();
    observe(raw, "kTestRelease");
    // Drops the pool's reference so that the holder's is the last; otherwise clearing it in the
    // callback would not destroy the listener.
    AutoreleasePool::shared().drain();
    raw->onHeard = [&] { holder = nullptr; }; // its destructor removes its observations
    center.postNotification("kTestRelease");
    EXPECT_EQ(journal, Journal{"gone:-"});
    EXPECT_EQ(center.observerCount("kTestRelease"), 0u);
    center.postNotification("kTestRelease");
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(NotificationCenterTest, FunctionObserversAndTheEngineEvent) {
    Ref<Listener> owner = listener("owner");
    int reloads = 0;
    center.addObserver(owner, kEventComeToForeground, [&](Object* object) {
        EXPECT_EQ(object, nullptr);
        ++reloads;
    });
    // Posted by its literal text, which ties the constant to that exact string.
    center.postNotification("event_come_to_foreground");
    EXPECT_EQ(reloads, 1);
    // The function is registered under its owner, so removing the owner's observations takes it
    // along.
    EXPECT_EQ(center.removeAllObservers(owner), 1u);
    center.postNotification(kEventComeToForeground);
    EXPECT_EQ(reloads, 1);
}
