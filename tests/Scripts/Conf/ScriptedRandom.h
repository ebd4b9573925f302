#pragma once
// A random source that answers a scripted list of integer draws and records every range asked.
#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Engine/Random.h"

namespace ConfTest {

class ScriptedRandom final : public Engine::IRandomSource {
public:
    explicit ScriptedRandom(std::vector<std::int32_t> answers) : answers_(answers.begin(), answers.end()) {}

    std::int32_t Range(std::int32_t min, std::int32_t max) override
    {
        calls.emplace_back(min, max);
        if (answers_.empty()) throw std::logic_error("unscripted draw");
        const std::int32_t v = answers_.front();
        answers_.pop_front();
        return v;
    }
    float Range(float min, float) override { return min; }

    std::vector<std::pair<std::int32_t, std::int32_t>> calls;

private:
    std::deque<std::int32_t> answers_;
};

// Installs a scripted source for the scope of the test.
struct Scripted {
    explicit Scripted(std::vector<std::int32_t> answers)
        : source(std::make_shared<ScriptedRandom>(std::move(answers))), scope(source)
    {}
    std::shared_ptr<ScriptedRandom> source;
    Engine::ScopedRandomSource scope;
};

} // namespace ConfTest
