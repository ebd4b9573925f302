/*
 * Reads server replies in stages: Object parses the text, ObjectData or ArrayData picks out
 * "data", and HasAll checks members before Text reads them.
 */
#include "SDK/Tool/ReplyTool.h"

namespace Talvek::SDK::ReplyTool {

using Velmora::Base::Find;
using Velmora::Base::Table;
using Velmora::Base::Value;

std::optional<Table> Object(const std::string& data)
{
    // A malformed or too deeply nested reply is an expected outcome here, not an error to raise.
    try {
        Table doc = Velmora::Base::ParseReply(data);
        if (doc.is_object()) return doc;
    } catch (const Velmora::Base::ValueError&) {
    }
    return std::nullopt;
}

// The result points into doc, so doc must outlive it; null covers both an absent "data" and one of
// another type.
const Table* ObjectData(const Table& doc)
{
    const Value* data = Find(doc, "data");
    return data && data->is_object() ? data : nullptr;
}

const Velmora::Base::List* ArrayData(const Table& doc)
{
    const Value* data = Find(doc, "data");
    return data && data->is_array() ? data : nullptr;
}

bool HasAll(const Table& table, std::initializer_list<std::string_view> keys)
{
    if (!table.is_object()) return false;
    for (std::string_view key : keys) {
        const Value* value = Find(table, key);
        // A member that is present but has no text form fails the check as well. With no keys, an
        // object passes.
        if (!value || !Velmora::Base::TextForm(*value)) return false;
    }
    return true;
}

// Raises for an absent key, so check with HasAll first where the reply may lack it.
std::string Text(const Table& table, std::string_view key)
{
    const Value* value = Find(table, key);
    if (!value) throw Velmora::Base::ValueError("no member \"" + std::string(key) + "\"");
    return Velmora::Base::ValueToText(*value);
}

} // namespace Talvek::SDK::ReplyTool
