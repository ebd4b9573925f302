#pragma once
// One action the player may take that costs money or changes the school. Check answers from the
// school as it is and changes nothing; Apply checks again at that moment and then pays and
// changes, or changes nothing and answers the refusal. Every command runs through Apply, so the
// checks a screen shows and the checks that guard the change are the same code.
#include <cstdint>
#include <optional>

#include "Scripts/Command/Verdict.h"

namespace Velmora::Data {
class SchoolInfo;
}

namespace Velmora::Command {

class PlayerCommand {
public:
    virtual ~PlayerCommand() = default;

    // The command's own rules, then the price the player was quoted, then the school's money, then
    // the game's own bounds.
    Verdict Check(const Data::SchoolInfo& school) const;
    // Checks again; when allowed takes the cost and changes the school.
    Verdict Apply(Data::SchoolInfo& school);

    // The cost the player was shown: Apply refuses with PriceChanged when it differs by then.
    void Quote(std::int64_t cost) { _quote = cost; }

protected:
    // Allowed with the cost at this moment, or the refusal; must not change the school.
    virtual Verdict Judge(const Data::SchoolInfo& school) const = 0;
    // Called after the cost was paid, only when Judge allowed.
    virtual void Change(Data::SchoolInfo& school) = 0;
    // A bound of the game's own that the action's rules do not name (what a save can hold, what a
    // counter can number): the refusal key when the action would pass it, else null. Asked after
    // the money, so that the player meets the action's own answers first; must not change the
    // school.
    virtual const char* Bound(const Data::SchoolInfo&) const { return nullptr; }

private:
    std::optional<std::int64_t> _quote;
};

} // namespace Velmora::Command
