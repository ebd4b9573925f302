/*
 * Moves objects between JSON tables and C++ objects through GameTool's Decode and Encode, first
 * singly and then in vectors, maps and sets, and ends with the list filters. The Item type makes
 * each outcome visible: its value tells a restored object from a merely constructed one, and its
 * counter shows whether a call built anything.
 */
#include <gtest/gtest.h>

#include "Code/Game/GameTool.h"

using Velmora::Base::ParseJson;
using Velmora::Base::Table;

namespace {

// Restores "v" and counts the objects made.
struct Item : SaveData {
    // Starts at -1, a value absent from the test tables, so an Item that Init never reached can be
    // recognised.
    int v = -1;
    // Shared by all tests in the process and never reset, so a check has to compare it with a
    // value read just before.
    static inline int made = 0;
    Item() { ++made; }
    void Init(const Table& table) override { DataTool::Parse(&table, "v", v, 0); }
    Table Pack() const override { return {{"v", v}}; }
};

using Items = std::vector<std::shared_ptr<Item>>;
const GameInstnsEvent<Item> make = [] { return std::make_shared<Item>(); };

std::vector<int> Values(const Items& items)
{
    std::vector<int> out;
    for (const auto& i : items) out.push_back(i->v);
    return out;
}

} // namespace

TEST(GameToolCodec, SingleObjects)
{
    const Table t = ParseJson(R"({"a": {"v": 4}, "n": 5})");
    Item existing;
    GameTool::Decode(&t, "a", &existing);
    EXPECT_EQ(existing.v, 4);
    GameTool::Decode(&t, "n", &existing); // not a table: unchanged
    EXPECT_EQ(existing.v, 4);

    std::shared_ptr<Item> fresh = std::make_shared<Item>();
    const int before = Item::made;
    // Unlike the raw pointer form, which leaves its object alone, the shared pointer form drops
    // what it held when the entry is not a table, and it builds no replacement.
    GameTool::Decode(&t, "n", fresh);
    EXPECT_EQ(fresh, nullptr);
    EXPECT_EQ(Item::made, before);
    GameTool::Decode(&t, "a", fresh);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->v, 4);

    Table out = Table::object();
    // The cast gives the null a type so that an overload can be chosen. A null object adds no key
    // at all, not even a null one.
    GameTool::Encode(&out, "x", static_cast<const Item*>(nullptr));
    EXPECT_EQ(out, Table::object());
    GameTool::Encode(&out, "x", fresh.get());
    EXPECT_EQ(out, ParseJson(R"({"x": {"v": 4}})"));
}

TEST(GameToolCodec, Collections)
{
    const Table t = ParseJson(R"({"l": [{"v": 1}, 5, {"v": 3}], "m": {"1": {"v": 7}, "x": {"v": 8}}})");

    Items list{std::make_shared<Item>(), std::make_shared<Item>()};
    GameTool::Decode(&t, "missing", make, &list);
    EXPECT_TRUE(list.empty());
    GameTool::Decode(&t, "l", make, &list);
    EXPECT_EQ(Values(list), (std::vector<int>{1, -1, 3})); // the number entry keeps what func made

    Items fresh{std::make_shared<Item>()};
    // A null table counts like a missing key: the old content is cleared.
    GameTool::Decode(nullptr, "l", make, fresh);
    EXPECT_TRUE(fresh.empty());

    int calls = 0;
    std::map<std::int32_t, std::shared_ptr<Item>> byId;
    GameTool::Decode(
        &t, "m",
        [&] {
            ++calls;
            return std::make_shared<Item>();
        },
        byId);
    // The key "x" is not an integer and is skipped before the factory is asked, so two entries
    // lead to one call. With string keys, below, both entries are kept.
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(byId.size(), 1u);
    EXPECT_EQ(byId.at(1)->v, 7);

    std::map<std::string, std::shared_ptr<Item>> byName;
    GameTool::Decode(&t, "m", make, byName);
    EXPECT_EQ(byName.size(), 2u);

    std::set<std::shared_ptr<Item>> set;
    GameTool::Decode(
        &t, "l", [] { return std::shared_ptr<Item>(); }, set);
    // Objects the factory fails to supply are left out of the set; a factory that is itself empty
    // is an error instead.
    EXPECT_TRUE(set.empty());
    EXPECT_THROW(GameTool::Decode(&t, "l", GameInstnsEvent<Item>{}, set), std::invalid_argument);

    Table out = Table::object();
    GameTool::Encode(&out, "m", &byId);
    GameTool::Encode(&out, "e", static_cast<const Items*>(&fresh));
    EXPECT_EQ(out, ParseJson(R"({"m": {"1": {"v": 7}}, "e": []})"));
    list.push_back(nullptr);
    EXPECT_THROW(GameTool::Encode(&out, "l", &list), std::invalid_argument);
    // The null element makes the whole call fail, and the valid entries ahead of it leave no
    // partial list in the output.
    EXPECT_FALSE(out.contains("l"));
}

TEST(GameToolCodec, Filters)
{
    const std::vector<int> items{1, 2, 3, 4};
    EXPECT_EQ(GameTool::Check(items, [](const int& v) { return v > 2; }), (std::vector<int>{3, 4}));
    // An empty condition accepts everything, so Check returns the full list and Exist only asks
    // whether there is an element.
    EXPECT_EQ(GameTool::Check(items, {}), items);
    EXPECT_FALSE(GameTool::Exist(std::vector<int>{}, {}));
    EXPECT_TRUE(GameTool::Exist(items, {}));
    std::vector<int> asked;
    EXPECT_TRUE(GameTool::Exist(items, [&](const int& v) {
        asked.push_back(v);
        return v == 2;
    }));
    // The search stops at the first match: 3 and 4 are never asked about.
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
}
