#pragma once
// What the model tests share: the small configuration of fixtures/school, a clock that raises
// year, month and day events in the real order, and a random source that plays scripted draws.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DayClock.h"
#include "Engine/Random.h"
#include "Engine/Resources.h"
#include "RootGuard.h"
#include "Scripts/Conf/ConfManager.h"

namespace ModelTest {

using FakeClock = ::DayClock;

// Plays queued integer draws; with the queue empty every draw gives its lower bound. A queued
// value outside the asked range is a test fault and throws.
class ScriptedRandom : public Engine::IRandomSource {
public:
    std::deque<std::int32_t> draws;
    // The bounds of every integer draw asked for, in order.
    std::vector<std::pair<std::int32_t, std::int32_t>> asked;

    std::int32_t Range(std::int32_t min, std::int32_t max) override
    {
        asked.emplace_back(min, max);
        if (draws.empty()) return min;
        const std::int32_t v = draws.front();
        draws.pop_front();
        if (max > min && (v < min || v >= max))
            throw std::logic_error("scripted draw " + std::to_string(v) + " outside [" + std::to_string(min) + ", " +
                                   std::to_string(max) + ")");
        return v;
    }
    float Range(float min, float) override { return min; }
};

// Loads fixtures/school once for the whole program; every model test reads the same tables.
inline void LoadSchoolConfig()
{
    static const bool loaded = [] {
        const RootGuard root(std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/Scripts/Data/fixtures/school");
        Velmora::Conf::ConfManager::Reset();
        Velmora::Conf::ConfManager::Instance().Init();
        return true;
    }();
    (void)loaded;
}

// A field of a loaded table row set for one scope. The tables are loaded once for the whole
// program, so the old value comes back when the scope ends.
template <typename T>
class ScopedRowValue {
public:
    ScopedRowValue(const T& field, T value) : _field(const_cast<T&>(field)), _old(_field) { _field = value; }
    ~ScopedRowValue() { _field = _old; }
    ScopedRowValue(const ScopedRowValue&) = delete;
    ScopedRowValue& operator=(const ScopedRowValue&) = delete;

private:
    T& _field;
    T _old;
};

// A fixture with the configuration loaded, a clock at 1 July of year 1 and scripted draws.
class ModelTestBase : public ::testing::Test {
protected:
    ModelTestBase() { LoadSchoolConfig(); }

    FakeClock clock;
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    Engine::ScopedRandomSource scoped{random};
};

} // namespace ModelTest
