/*
 * Checks reference counting and the containers built on it. An object is born with one reference,
 * which create() hands to the autorelease pool; a Ref adds its own, and drain() gives up the
 * pool's. Tests drain at chosen points and watch a destruction counter, so they see when the last
 * reference goes and not just that it does. The array and dictionary cases add order, refused
 * input and lookups by key.
 */
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Counts its own destruction, to see exactly when references run out.
class Probe : public Object {
public:
    explicit Probe(int* destroyed) : m_destroyed(destroyed) {}
    ~Probe() override { ++*m_destroyed; }
    static Probe* create(int* destroyed) { return autoreleased(new Probe(destroyed)); }

private:
    int* m_destroyed;
};

} // namespace

TEST(Object, AutoreleasedObjectLivesUntilDrainUnlessKept) {
    int destroyed = 0;
    Probe* loose = Probe::create(&destroyed);
    Ref<Probe> kept = Probe::create(&destroyed);
    // The loose probe has only the pool's reference; the kept one has the pool's and the handle's.
    EXPECT_EQ(loose->retainCount(), 1u);
    EXPECT_EQ(kept->retainCount(), 2u);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->retainCount(), 1u);
    kept = nullptr;
    EXPECT_EQ(destroyed, 2);
}

TEST(Object, RefCopyMoveAndReset) {
    int destroyed = 0;
    {
        Ref<Probe> first = Probe::create(&destroyed);
        // Leaves the handles as the only owners, so the counts below are theirs alone.
        AutoreleasePool::shared().drain();
        Ref<Probe> second = first;
        EXPECT_EQ(first->retainCount(), 2u);
        Ref<Probe> third = std::move(second);
        // A move hands the reference over: the source becomes null and the count stays at 2.
        EXPECT_EQ(second.get(), nullptr);
        EXPECT_EQ(third->retainCount(), 2u);
        third.reset(third.get()); // self-reset keeps the object
        EXPECT_EQ(destroyed, 0);
        Ref<Object> base = first; // a handle of a base kind shares the object
        // first, third and base each hold one; second was emptied by the move.
        EXPECT_EQ(first->retainCount(), 3u);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(Object, AdoptTakesOverTheBirthReference) {
    int destroyed = 0;
    {
        // A retaining handle would bring the count to 2 here, and the object would outlive the
        // scope because nobody gives up the birth reference.
        Ref<Probe> adopted = Ref<Probe>::adopt(new Probe(&destroyed));
        EXPECT_EQ(adopted->retainCount(), 1u);
        Ref<Probe> shared = adopted;
        EXPECT_EQ(adopted->retainCount(), 2u);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Ref<Probe>::adopt(nullptr).get(), nullptr);
}

TEST(Object, DrainReleasesObjectsAutoreleasedWhileDraining) {
    int destroyed = 0;
    class Chain : public Object {
    public:
        explicit Chain(int* destroyed) : m_destroyed(destroyed) {}
        // Puts a new object into the pool while the pool is being drained.
        ~Chain() override { Probe::create(m_destroyed); }
        int* m_destroyed;
    };
    autoreleased(new Chain(&destroyed));
    AutoreleasePool::shared().drain();
    // The chain does not count itself, so this 1 is the probe made by its destructor, released in
    // the same drain.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(AutoreleasePool::shared().size(), 0u);
}

TEST(Object, KindTestsAndNames) {
    Object* text = String::create("x");
    EXPECT_TRUE(text->isKindOf<String>());
    EXPECT_FALSE(text->isKindOf<Integer>());
    // A cast to the wrong kind gives null, and a null input stays null.
    EXPECT_EQ(cast<Integer>(text), nullptr);
    EXPECT_EQ(cast<String>(static_cast<Object*>(nullptr)), nullptr);
    EXPECT_EQ(text->kindName(), "engine::String");
}

TEST(Array, KeepsOrderAndRefusesNull) {
    int destroyed = 0;
    Ref<Array> array = Array::create();
    array->addObject(Integer::create(1));
    array->addObject(nullptr);
    array->addObject(Integer::create(3));
    array->insertObject(Integer::create(2), 1);
    array->insertObject(Integer::create(9), 7); // past the end: ignored
    // Asserted rather than expected, because the checks below read items by position.
    ASSERT_EQ(array->count(), 3u);
    int expected = 1;
    for (Object* item : *array) {
        EXPECT_EQ(cast<Integer>(item)->getValue(), expected++);
    }
    array->exchangeObjectAtIndex(0, 2);
    // Exchanging the ends turns 1, 2, 3 into 3, 2, 1.
    EXPECT_EQ(cast<Integer>(array->objectAtIndex(0))->getValue(), 3);
    EXPECT_EQ(array->objectAtIndex(3), nullptr);

    Probe* probe = Probe::create(&destroyed);
    array->addObject(probe);
    AutoreleasePool::shared().drain();
    // The array holds its own reference, so the probe survives the drain and goes only when it is
    // removed.
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(array->indexOfObject(probe), 3u);
    array->removeObject(probe);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(array->indexOfObject(probe), Array::npos);
    array->removeLastObject();
    array->removeObjectAtIndex(42);
    // Probe and the last number are gone, and index 42 was ignored, which leaves two.
    EXPECT_EQ(array->count(), 2u);
}

TEST(Array, CloneIsDeepForValues) {
    Ref<Array> inner = Array::create();
    inner->addObject(String::create("a"));
    Ref<Array> outer = Array::create();
    outer->addObject(inner);
    Ref<Array> copy = cast<Array>(outer->clone());
    Array* copiedInner = cast<Array>(copy->objectAtIndex(0));
    ASSERT_NE(copiedInner, nullptr);
    // The nested array must be a new object, while the string inside it still compares equal.
    EXPECT_NE(copiedInner, inner.get());
    EXPECT_TRUE(cast<String>(copiedInner->objectAtIndex(0))->isEqual(inner->objectAtIndex(0)));
}

TEST(Dictionary, KeepsInsertionOrderAndPlaceOnReplace) {
    // Past the size where the dictionary starts indexing, too.
    for (int size : {3, 40}) {
        Ref<Dictionary> dictionary = Dictionary::create();
        for (int i = 0; i < size; ++i) {
            // Keys count down as values count up: for size 3 they are k3 = 0, k2 = 1 and k1 = 2.
            dictionary->setObject(Integer::create(i), "k" + std::to_string(size - i));
        }
        // Replaces the first key's value; the entry must stay at the front instead of moving to
        // the end.
        dictionary->setObject(String::create("replaced"), "k" + std::to_string(size));
        ASSERT_EQ(dictionary->count(), static_cast<std::size_t>(size));
        EXPECT_EQ(dictionary->entries().front().stringKey, "k" + std::to_string(size));
        EXPECT_TRUE(dictionary->objectForKey("k" + std::to_string(size))->isKindOf<String>());
        dictionary->removeObjectForKey("k2");
        EXPECT_EQ(dictionary->objectForKey("k2"), nullptr);
        // k1 was stored after the removed k2, so it must still be found once the entries behind
        // the gap have moved up.
        EXPECT_EQ(cast<Integer>(dictionary->objectForKey("k1"))->getValue(), size - 1);
        Ref<Array> keys = dictionary->allKeys();
        EXPECT_EQ(keys->count(), static_cast<std::size_t>(size - 1));
        EXPECT_TRUE(cast<String>(keys->lastObject())->isEqual(String::create("k1")));
    }
}

TEST(Dictionary, KeyKindIsFixedByTheFirstKey) {
    Ref<Dictionary> byNumber = Dictionary::create();
    EXPECT_EQ(byNumber->keyType(), Dictionary::KeyType::None);
    EXPECT_TRUE(byNumber->setObject(String::create("one"), 1));
    EXPECT_FALSE(byNumber->setObject(String::create("x"), "text"));
    EXPECT_FALSE(byNumber->setObject(nullptr, 2));
    EXPECT_EQ(byNumber->keyType(), Dictionary::KeyType::Integer);
    // The text "1" and the number 1 are different keys, so nothing is converted on lookup.
    EXPECT_EQ(byNumber->objectForKey("1"), nullptr);
    EXPECT_NE(byNumber->objectForKey(1), nullptr);
    // Emptying the dictionary also forgets the kind of key, so text is accepted afterwards.
    byNumber->removeAllObjects();
    EXPECT_TRUE(byNumber->setObject(String::create("x"), "text"));
}
