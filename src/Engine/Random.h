#pragma once
// The one random source of the game. Every draw of every layer goes through here, so that a seed
// replays a game and a test can script the draws.
#include <cstdint>
#include <memory>

namespace Engine {

class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // Integer in [min, max); min when max <= min.
    virtual std::int32_t Range(std::int32_t min, std::int32_t max) = 0;
    // Float in [min, max] (both ends included); min when max <= min.
    virtual float Range(float min, float max) = 0;
};

class Random {
public:
    static std::int32_t Range(std::int32_t min, std::int32_t max) { return Source().Range(min, max); }
    static float Range(float min, float max) { return Source().Range(min, max); }

    // Reseeds the built-in generator and makes it current again.
    static void SetSeed(std::uint64_t seed);
    static std::uint64_t Seed();

    // Replaces the current source (tests install scripted ones); nullptr restores the built-in one.
    static void Install(std::shared_ptr<IRandomSource> source);
    static IRandomSource& Source();
};

// Installs a source for one scope and restores the previous one after it.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(std::shared_ptr<IRandomSource> source);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    std::shared_ptr<IRandomSource> previous_;
};

} // namespace Engine
