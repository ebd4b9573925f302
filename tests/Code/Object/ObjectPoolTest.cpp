/*
 * Checks the object pool's order of reuse, its treatment of nulls and factories, and the shared
 * instances kept per type. The pool works as a stack and takes over each object handed in. Raw
 * pointers are noted before each move, because identity is what the tests compare.
 */
#include <gtest/gtest.h>

#include "Code/Object/ObjectPool.h"
#include "Code/Object/SingleObject.h"

namespace {

struct Item {
    int mark = 0;
};
struct Other {};
struct Counted {
    static inline int made = 0;
    Counted() { ++made; }
};

} // namespace

TEST(ObjectPool, LastReturnedComesOutFirstAsItWentIn)
{
    ObjectPool<Item> pool;
    auto a = std::make_unique<Item>();
    a->mark = 1;
    auto b = std::make_unique<Item>();
    b->mark = 2;
    Item* pa = a.get();
    Item* pb = b.get();
    pool.Deloc(std::move(a));
    pool.Deloc(std::move(b));
    // A single null is ignored, so the count stays at 2. A null inside a collection is stored, as
    // the next test shows.
    pool.Deloc(std::unique_ptr<Item>());
    EXPECT_EQ(pool.Count(), 2u);
    EXPECT_EQ(pool.Alloc().get(), pb);
    auto back = pool.Alloc();
    EXPECT_EQ(back.get(), pa);
    // The pool does not reset objects; whatever state they were returned with is still there.
    EXPECT_EQ(back->mark, 1);
    EXPECT_NE(pool.Alloc(), nullptr); // empty: a new object
}

TEST(ObjectPool, CollectionsAndFactories)
{
    ObjectPool<Item> pool;
    std::vector<std::unique_ptr<Item>> objs;
    objs.push_back(std::make_unique<Item>());
    objs.push_back(nullptr);
    objs.push_back(std::make_unique<Item>());
    Item* first = objs[0].get();
    Item* last = objs[2].get();
    pool.Deloc(&objs);
    pool.Deloc(static_cast<std::vector<std::unique_ptr<Item>>*>(nullptr));
    EXPECT_TRUE(objs.empty());
    EXPECT_EQ(pool.Alloc().get(), last);
    EXPECT_EQ(pool.Alloc(), nullptr); // the none that came with the collection
    int calls = 0;
    const ObjectEvent<Item> factory = [&] {
        ++calls;
        return std::make_unique<Item>();
    };
    EXPECT_EQ(pool.Alloc(factory).get(), first);
    // The factory is a fallback for an empty pool only. The pool is empty after this, so the next
    // request is the first to call it.
    EXPECT_EQ(calls, 0);
    EXPECT_NE(pool.Alloc(factory), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pool.Alloc(ObjectEvent<Item>{}), nullptr);
}

TEST(ObjectPool, SharedInstancesPerType)
{
    EXPECT_EQ(&ObjectPool<Item>::Instance(), &ObjectPool<Item>::Instance());
    // The two pools have unrelated types, so their addresses can only be compared as void
    // pointers.
    EXPECT_NE(static_cast<void*>(&ObjectPool<Item>::Instance()), static_cast<void*>(&ObjectPool<Other>::Instance()));
    const int before = Counted::made;
    Counted& one = SingleObject<Counted>::Instance();
    EXPECT_EQ(&one, &SingleObject<Counted>::Instance());
    // The first Instance call constructs the object and the second one reuses it.
    EXPECT_EQ(Counted::made, before + 1);
}
