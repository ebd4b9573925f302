/*
 * Writes the row's id into the arguments, replacing any "id" they already hold, and hands them to
 * the base class to post.
 */
#include "Scripts/Event/UngatedTrigger.h"

#include <utility>

namespace Velmora::Event {

void UngatedTrigger::Post(const char* name, std::int32_t id, Base::Table args)
{
    args["id"] = id;
    CommonTrigger::Post(name, std::move(args));
}

} // namespace Velmora::Event
