// Shared objects: made once on first use, held before their load, and freed by resetAll, the
// last made first, so that the next use makes them again.
#include "kit/SharedInstance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Destructors add their names here, so the tests can read which objects were freed and in what
// order. The list outlives a single test, so a test that compares it clears it first.
std::vector<std::string> s_freed;

struct Plain {
    explicit Plain(std::string name) : m_name(std::move(name)) {}
    ~Plain() { s_freed.push_back(m_name); }
    std::string m_name;
};

struct Counted : engine::Object {
    ~Counted() override { s_freed.push_back("counted"); }
};

// The order of declaration differs from the order of making in the reset test. Freeing by reversed
// declaration would give counted, second, first, so that test can tell the two apart.
qorvex::SharedInstance<Plain> s_first;
qorvex::SharedInstance<Plain> s_second;
qorvex::SharedInstance<Counted> s_counted;

Plain* first() {
    return s_first.get([] { return new Plain("first"); });
}

// Its make reaches the first, which is so made before it.
Plain* second() {
    return s_second.get([] {
        first();
        return new Plain("second");
    });
}

} // namespace

TEST(SharedInstanceTest, MadeOnceAndAgainAfterAReset) {
    // The reset comes before the clear because freeing objects left by an earlier test writes to
    // the list.
    qorvex::SharedInstances::resetAll();
    s_freed.clear();
    int made = 0;
    qorvex::SharedInstance<Plain> holder;
    // The comma operator counts the call and then yields the new object, so made tells how often
    // the holder really ran its make.
    auto get = [&] { return holder.get([&] { return ++made, new Plain("held"); }); };
    EXPECT_EQ(holder.peek(), nullptr);
    Plain* one = get();
    EXPECT_EQ(get(), one);
    EXPECT_EQ(holder.peek(), one);
    EXPECT_EQ(made, 1);
    holder.reset();
    EXPECT_EQ(holder.peek(), nullptr);
    EXPECT_EQ(s_freed, std::vector<std::string>{"held"});
    get();
    EXPECT_EQ(made, 2);
    holder.reset();
}

TEST(SharedInstanceTest, TheLoadFindsTheInstanceAlreadyHeld) {
    qorvex::SharedInstance<Plain> holder;
    Plain* seen = nullptr;
    // If the holder stored the pointer only after the load, peek would give null inside it and
    // seen would differ from made.
    Plain* made = holder.get([] { return new Plain("loaded"); }, [&](Plain*) { seen = holder.peek(); });
    EXPECT_EQ(seen, made);
    holder.reset();
}

TEST(SharedInstanceTest, ResetAllFreesTheLastMadeFirstAndReleasesEngineObjects) {
    qorvex::SharedInstances::resetAll();
    s_freed.clear();
    // Making runs counted, first, second, since second() calls first() inside its own make. The
    // expected list is that order reversed.
    s_counted.get([] { return new Counted(); });
    second();
    qorvex::SharedInstances::resetAll();
    EXPECT_EQ(s_freed, (std::vector<std::string>{"second", "first", "counted"}));
    EXPECT_EQ(s_first.peek(), nullptr);
    EXPECT_EQ(s_second.peek(), nullptr);
    EXPECT_EQ(s_counted.peek(), nullptr);
    // With nothing held, another reset must add no name, so no object is freed twice.
    s_freed.clear();
    qorvex::SharedInstances::resetAll();
    EXPECT_TRUE(s_freed.empty());
}
