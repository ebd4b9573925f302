#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Code/Data/FloatData.h"
#include "Code/Data/IntData.h"

namespace {

// Records every notification of a cell's listener lists.
template <typename T>
struct Recorder {
    std::vector<std::pair<T, T>> calls;
    void Attach(DataChangeEvent<T>& event)
    {
        event.Add([this](T old, T now) { calls.emplace_back(old, now); });
    }
};

using IntCalls = std::vector<std::pair<std::int32_t, std::int32_t>>;

} // namespace

TEST(ValueCells, IntChangeAndUpdateClampAndNotify)
{
    enum Op { Change, Update };
    struct Case {
        std::int32_t value, min, max;
        Op op;
        std::int32_t arg;
        std::int32_t held;
        IntCalls calls;
    };
    const Case cases[] = {
        {50, 0, 10, Change, -1, 10, {{50, 10}}}, // outside the bounds from construction
        {10, 0, 10, Change, 5, 10, {{10, 10}}},  // pushed past a bound still notifies
        {10, 0, 10, Update, 10, 10, {}},
        {10, 0, 10, Update, 12, 10, {{10, 10}}},
        {50, 0, 10, Change, 0, 50, {}},
        {5, 10, 0, Change, -3, 0, {{5, 0}}}, // Min above Max gives Max
        {5, 10, 0, Update, 20, 0, {{5, 0}}},
        {INT32_MAX - 1, 0, INT32_MAX, Change, 10, INT32_MAX, {{INT32_MAX - 1, INT32_MAX}}},
        {INT32_MIN + 1, INT32_MIN, 0, Change, -10, INT32_MIN, {{INT32_MIN + 1, INT32_MIN}}},
    };
    for (const auto& c : cases) {
        IntData cell(c.value, c.min, c.max);
        EXPECT_EQ(cell.Value(), c.value);
        Recorder<std::int32_t> r;
        r.Attach(cell.OnValueChange());
        if (c.op == Change) cell.Change(c.arg);
        else cell.Update(c.arg);
        EXPECT_EQ(cell.Value(), c.held) << c.value << " " << c.arg;
        EXPECT_EQ(r.calls, c.calls) << c.value << " " << c.arg;
    }
}

TEST(ValueCells, CheckTellsWhetherASumStaysWithin)
{
    IntData cell(5, 0, 10);
    EXPECT_TRUE(cell.Check(5));
    EXPECT_FALSE(cell.Check(6));
    EXPECT_TRUE(cell.Check(-5));
    EXPECT_FALSE(cell.Check(-6));
    EXPECT_TRUE(IntData(50, 0, 10).Check(0));
    // A sum beyond the integer range is outside any bounds, never wrapped back inside.
    EXPECT_FALSE(IntData(INT32_MAX, INT32_MIN, INT32_MAX).Check(1));
    EXPECT_FALSE(LongData(INT64_MIN, INT64_MIN, INT64_MAX).Check(-1));
    LongData big(INT64_MAX - 1, 0, INT64_MAX);
    big.Change(INT64_MAX);
    EXPECT_EQ(big.Value(), INT64_MAX);
}

TEST(ValueCells, ResetDropsValueListenersOnly)
{
    FloatData cell(0.0f, 0.0f, 10.0f);
    Recorder<float> values;
    Recorder<std::int32_t> ints;
    values.Attach(cell.OnValueChange());
    ints.Attach(cell.OnIntvChange);
    cell.Reset(3.0f);
    EXPECT_EQ(cell.Value(), 3.0f);
    EXPECT_EQ(cell.Intv(), 3);
    EXPECT_TRUE(cell.OnValueChange().Empty());
    cell.Change(1.0f);
    EXPECT_TRUE(values.calls.empty());
    EXPECT_EQ(ints.calls, IntCalls({{3, 4}}));

    ValueData<std::string> text("a");
    Recorder<std::string> texts;
    texts.Attach(text.OnValueChange());
    text.Update("a");
    text.Update("b");
    EXPECT_EQ(texts.calls, (std::vector<std::pair<std::string, std::string>>{{"a", "b"}}));

    // A cell of a pointer type compares the pointers, so holding none is no failure.
    ValueData<std::shared_ptr<int>> ptr(nullptr);
    int changes = 0;
    ptr.OnValueChange().Add([&](std::shared_ptr<int>, std::shared_ptr<int>) { ++changes; });
    ptr.Update(nullptr);
    ptr.Update(std::make_shared<int>(1));
    EXPECT_EQ(changes, 1);
}

TEST(ValueCells, FloatIntegerPartFollowsTheValueListeners)
{
    FloatData cell(1.5f, 0.0f, 10.0f);
    Recorder<float> values;
    IntCalls order;
    cell.OnValueChange().Add([&](float old, float now) {
        values.calls.emplace_back(old, now);
        order.emplace_back(-1, cell.Intv()); // still the old integer part
    });
    cell.OnIntvChange.Add([&](std::int32_t old, std::int32_t now) { order.emplace_back(old, now); });
    cell.Change(0.25f);
    cell.Change(0.5f);
    EXPECT_EQ(values.calls, (std::vector<std::pair<float, float>>{{1.5f, 1.75f}, {1.75f, 2.25f}}));
    EXPECT_EQ(order, IntCalls({{-1, 1}, {-1, 1}, {1, 2}}));

    FloatData neg(0.5f, -10.0f, 10.0f);
    Recorder<std::int32_t> negInts;
    negInts.Attach(neg.OnIntvChange);
    neg.Change(-1.0f);
    EXPECT_EQ(neg.Value(), -0.5f);
    EXPECT_TRUE(negInts.calls.empty());

    // A silent write moves the integer part too, so the next change finds no step.
    FloatData silent(0.0f, 0.0f, 10.0f);
    Recorder<std::int32_t> silentInts;
    silentInts.Attach(silent.OnIntvChange);
    silent.Value(7.9f);
    EXPECT_EQ(silent.Intv(), 7);
    silent.Change(0.05f);
    EXPECT_TRUE(silentInts.calls.empty());
}

TEST(ValueCells, FloatEdgeValues)
{
    FloatData cell(0.0f, 0.0f, 10.0f);
    const std::pair<float, std::int32_t> parts[] = {
        {INFINITY, INT32_MAX}, {-INFINITY, INT32_MIN}, {NAN, 0}, {3e9f, INT32_MAX}, {-7.9f, -7}};
    for (const auto& [v, part] : parts) {
        cell.Value(v);
        EXPECT_EQ(cell.Intv(), part) << v;
    }
    // NaN never equals the held value, so updating NaN with NaN notifies; a NaN sum passes Check.
    FloatData nan(NAN, 0.0f, 1.0f);
    Recorder<float> r;
    r.Attach(nan.OnValueChange());
    nan.Update(NAN);
    EXPECT_EQ(r.calls.size(), 1u);
    EXPECT_TRUE(nan.Check(1.0f));
    // The plain generic cell counts two NaNs as the same value.
    ValueData<float> plain(NAN);
    Recorder<float> pr;
    pr.Attach(plain.OnValueChange());
    plain.Update(NAN);
    EXPECT_TRUE(pr.calls.empty());
}
