#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "Code/Game/GameTool.h"
#include "Engine/Random.h"

namespace {

// Answers integer draws from a script and records the ranges asked for.
class Script : public Engine::IRandomSource {
public:
    std::deque<std::int32_t> draws;
    std::vector<std::int32_t> maxima;
    std::int32_t Range(std::int32_t min, std::int32_t max) override
    {
        maxima.push_back(max);
        const std::int32_t r = draws.empty() ? min : draws.front();
        if (!draws.empty()) draws.pop_front();
        return r;
    }
    float Range(float min, float) override { return min; }
};

struct WeightedPick : ::testing::Test {
    std::shared_ptr<Script> script = std::make_shared<Script>();
    Engine::ScopedRandomSource scope{script};
};

const std::vector<std::string> abc{"a", "b", "c"};
std::int32_t Weight(const std::string& s) { return s == "a" ? 1 : s == "b" ? 0 : 3; }

} // namespace

TEST_F(WeightedPick, OnePickOwnsItsShareOfTheDraws)
{
    const std::pair<std::int32_t, const char*> cases[] = {{0, "a"}, {1, "c"}, {3, "c"}};
    for (const auto& [draw, picked] : cases) {
        script->draws = {draw};
        EXPECT_EQ(GameTool::Random(abc, Weight), picked) << draw;
    }
    EXPECT_EQ(script->maxima, (std::vector<std::int32_t>{4, 4, 4}));

    script->maxima.clear();
    EXPECT_EQ(GameTool::Random(std::vector<int>{5, 6}, [](const int& v) { return v == 5 ? -2 : 0; }), 0);
    EXPECT_EQ(GameTool::Random(std::vector<std::shared_ptr<int>>{std::make_shared<int>(1)},
                               [](const std::shared_ptr<int>&) { return 0; }),
              nullptr);
    EXPECT_TRUE(script->maxima.empty());
    EXPECT_EQ(GameTool::Random(std::vector<int>{}, {}), 0);
    EXPECT_THROW(GameTool::Random(std::vector<int>{1}, {}), std::invalid_argument);
}

TEST_F(WeightedPick, SeveralPicksWithoutReplacement)
{
    // Weights 1 and 3: a draw of 1 picks c first; then only a remains, out of a total of 1.
    const std::vector<std::string> ac{"a", "c"};
    script->draws = {1, 0};
    EXPECT_EQ(GameTool::Random(ac, 2, Weight), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(script->maxima, (std::vector<std::int32_t>{4, 1}));

    script->draws = {0};
    EXPECT_EQ(GameTool::Random(abc, 1, Weight), (std::vector<std::string>{"a"}));

    script->draws = {3, 0, 0};
    EXPECT_EQ(GameTool::Random(abc, 9, Weight), (std::vector<std::string>{"c", "a"}));

    int asked = 0;
    EXPECT_TRUE(GameTool::Random(abc, 0, [&](const std::string& s) {
                    ++asked;
                    return Weight(s);
                }).empty());
    EXPECT_EQ(asked, 3);
}

TEST(GameToolRandom, DrawsStayInTheirRanges)
{
    Engine::Random::SetSeed(7);
    EXPECT_EQ(GameTool::Random(5, 5), 5);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(GameTool::Random(0, 1), 0);
        const float f = GameTool::Random(1.0f, 2.0f);
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
    }
    // Weights whose total passes the 32-bit range wrap instead of overflowing.
    const std::vector<int> heavy{1, 2, 3};
    // Wrapped, the total is 2^31 - 3, below the first weight: the first item is always drawn,
    // and taking it out leaves a total below 1, which ends the multiple draw.
    EXPECT_EQ(GameTool::Random(heavy, [](const int&) { return INT32_MAX; }), 1);
    EXPECT_EQ(GameTool::Random(heavy, 3, [](const int&) { return INT32_MAX; }), (std::vector<int>{1}));
}
