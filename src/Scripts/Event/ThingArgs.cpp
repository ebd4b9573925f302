/*
 * Looks an integer up in an incident's arguments and falls back on the caller's default, with a
 * log line only when the entry is there but unparsable.
 */
#include "Scripts/Event/ThingArgs.h"

#include <string>

#include "Engine/Log.h"

namespace Velmora::Event {

std::int32_t ThingArg(const Base::Table& args, std::string_view key, std::int32_t def)
{
    const Base::Value* value = Base::Find(args, key);
    if (value == nullptr) return def;
    try {
        return Base::ValueToInt32(*value);
    } catch (const Base::ValueError& ex) {
        Engine::Log(Engine::LogLevel::Warn, "incident argument \"" + std::string(key) + "\" unreadable: " + ex.what());
        return def;
    }
}

} // namespace Velmora::Event
