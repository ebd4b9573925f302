#pragma once
// Opens one recruitment channel for its price; a school below the channel's level may not.
#include <cstdint>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Command {

class OpenChannel : public PlayerCommand {
public:
    explicit OpenChannel(std::int32_t id) : _id(id) {}

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    std::int32_t _id;
};

// Closes an open recruitment channel; it costs nothing and refunds nothing.
class CloseChannel : public PlayerCommand {
public:
    explicit CloseChannel(std::int32_t id) : _id(id) {}

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    std::int32_t _id;
};

} // namespace Velmora::Command
