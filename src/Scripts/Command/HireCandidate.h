#pragma once
// The answer to a recruitment channel's candidate: hiring adds the teachers (one with a birth
// year, or a trained group of count) for the channel's price; declining hires nobody. Either way
// the channel starts its wait for the next candidate.
#include <cstdint>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Command {

struct Candidate {
    std::int32_t channel = 0;
    std::int32_t level = 0;
    std::int32_t subject = 0;
    // The birth year of one teacher; ignored for a group.
    std::int32_t birth = 0;
    // A trained group of count teachers instead of one.
    bool group = false;
    std::int32_t count = 0;
    // What the hire costs in all (the channel's cost and fee).
    std::int64_t price = 0;
};

class HireCandidate : public PlayerCommand {
public:
    explicit HireCandidate(const Candidate& candidate) : _candidate(candidate) {}

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    Candidate _candidate;
};

class DeclineCandidate : public PlayerCommand {
public:
    explicit DeclineCandidate(std::int32_t channel) : _channel(channel) {}

protected:
    Verdict Judge(const Data::SchoolInfo&) const override { return Verdict::Allow(); }
    void Change(Data::SchoolInfo& school) override;

private:
    std::int32_t _channel;
};

} // namespace Velmora::Command
