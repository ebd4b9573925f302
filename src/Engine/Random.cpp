/*
 * Keeps a built-in seeded generator beside the source currently in use, which may be that
 * generator or an installed one. Draws go to the current source, while Seed always reports on the
 * built-in one. The state is shared by the whole process and has no lock.
 */
#include "Engine/Random.h"

#include <random>
#include <utility>

namespace Engine {
namespace {

class SeededSource final : public IRandomSource {
public:
    void Seed(std::uint64_t seed)
    {
        seed_ = seed;
        engine_.seed(seed);
    }
    std::uint64_t CurrentSeed() const { return seed_; }

    std::int32_t Range(std::int32_t min, std::int32_t max) override
    {
        if (max <= min) return min;
        // Widened first, because max - min can overflow 32 bits. For Range(-2, 3) the span is 5,
        // and a draw of 13 leaves 3, giving 1.
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<std::int32_t>(min + static_cast<std::int64_t>(engine_() % span));
    }

    float Range(float min, float max) override
    {
        // Written as a negation so that a NaN bound also returns min.
        if (!(max > min)) return min;
        // 24 random bits give every float step of [0, 1], both ends included.
        const float unit = static_cast<float>(engine_() >> 40) / static_cast<float>((1u << 24) - 1);
        return min + (max - min) * unit;
    }

private:
    std::mt19937_64 engine_{std::random_device{}()};
    std::uint64_t seed_ = 0;
};

struct State {
    std::shared_ptr<SeededSource> builtin = std::make_shared<SeededSource>();
    std::shared_ptr<IRandomSource> current = builtin;
    // Seeds again through Seed, so that seed_ holds the value that really drives the engine and
    // can be used to replay it.
    State() { builtin->Seed(std::random_device{}()); }
};

State& Global()
{
    static State state;
    return state;
}

} // namespace

void Random::SetSeed(std::uint64_t seed)
{
    Global().builtin->Seed(seed);
    Global().current = Global().builtin;
}

std::uint64_t Random::Seed() { return Global().builtin->CurrentSeed(); }

void Random::Install(std::shared_ptr<IRandomSource> source)
{
    Global().current = source ? std::move(source) : std::static_pointer_cast<IRandomSource>(Global().builtin);
}

IRandomSource& Random::Source() { return *Global().current; }

ScopedRandomSource::ScopedRandomSource(std::shared_ptr<IRandomSource> source) : previous_(Global().current)
{
    Random::Install(std::move(source));
}

// Scopes must end in reverse order of creation, or an older source comes back too early.
ScopedRandomSource::~ScopedRandomSource() { Random::Install(previous_); }

} // namespace Engine
