#pragma once
// A trigger that acts on every day the registry fires it: its own table names its dates (or its
// schedule rows alone decide), so the point-date gate must not hold it. It posts events that
// carry the id of the row they come from.
#include <cstdint>

#include "Scripts/Event/CommonTrigger.h"

namespace Velmora::Event {

class UngatedTrigger : public CommonTrigger {
public:
    using CommonTrigger::CommonTrigger;

protected:
    bool OnCheck() override { return true; }
    using CommonTrigger::Post;
    // Posts name with {"id": id} and whatever else args holds.
    void Post(const char* name, std::int32_t id, Base::Table args = Base::Table::object());
};

} // namespace Velmora::Event
