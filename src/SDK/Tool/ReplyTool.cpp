#include "SDK/Tool/ReplyTool.h"

namespace Talvek::SDK::ReplyTool {

using Velmora::Base::Find;
using Velmora::Base::Table;
using Velmora::Base::Value;

std::optional<Table> Object(const std::string& data)
{
    // Not ParseJson: a malformed reply is an expected outcome here, not an error to raise.
    Table doc = Table::parse(data, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    return doc;
}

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
        if (!value || !Velmora::Base::TextForm(*value)) return false;
    }
    return true;
}

std::string Text(const Table& table, std::string_view key)
{
    const Value* value = Find(table, key);
    if (!value) throw Velmora::Base::ValueError("no member \"" + std::string(key) + "\"");
    return Velmora::Base::ValueToText(*value);
}

} // namespace Talvek::SDK::ReplyTool
