/*
 * Turns entries of a parsed save into typed fields and keeps head counts within a limit. The Load
 * overloads differ only in the converter they hand to LoadWith. Unusable input ends in a
 * Base::ValueError that names the place; SavedCounts refuses a count that is too large this way,
 * while CountBudget, meant for play, cuts it down and logs a warning.
 */
#include "Scripts/Data/SavedForm.h"

#include <algorithm>

#include "Engine/Log.h"

namespace Velmora::Data::SavedForm {

namespace {

// Reads key through read(); a parse failure names the key so a broken save can be located.
template <typename T, typename Read>
void LoadWith(const Base::Table& table, std::string_view key, T& field, Read read)
{
    // An absent key leaves the field as it was, so callers set their defaults before loading. A
    // failed read does not assign it either.
    const Base::Value* v = Base::Find(table, key);
    if (v == nullptr) return;
    try {
        field = read(*v);
    } catch (const Base::ValueError& e) {
        throw Base::ValueError("saved key \"" + std::string(key) + "\": " + e.what());
    }
}

} // namespace

void Load(const Base::Table& table, std::string_view key, std::int32_t& field)
{
    LoadWith(table, key, field, Base::ValueToInt32);
}

void Load(const Base::Table& table, std::string_view key, std::int64_t& field)
{
    LoadWith(table, key, field, Base::ValueToInt64);
}

void Load(const Base::Table& table, std::string_view key, float& field)
{
    LoadWith(table, key, field, Base::ValueToFloat);
}

void Load(const Base::Table& table, std::string_view key, bool& field)
{
    LoadWith(table, key, field, Base::ValueToBool);
}

void Load(const Base::Table& table, std::string_view key, std::string& field)
{
    LoadWith(table, key, field, Base::ValueToText);
}

std::int32_t SavedCounts::Take(std::int32_t count)
{
    // With a limit of 100000 and 60000 already taken, a further 50000 is refused, as only 40000
    // are left.
    if (count < 0) return count;
    Require(count <= _rest,
            _what + " count " + std::to_string(count) + " is not within [0, " + std::to_string(_rest) + "]");
    _rest -= count;
    return count;
}

std::int32_t RoomLeft(std::int64_t held, std::int32_t limit)
{
    // The difference is taken in 64 bits and then clamped: 100500 held against 100000 gives 0, and
    // a held count below 0 gives no more than limit.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(limit - held, 0, limit));
}

std::int32_t CountBudget::Take(std::int32_t count)
{
    // With 30 left, a request for 50 yields 30 and one for -4 yields 0; both are logged.
    const std::int32_t kept = std::clamp(count, 0, _rest);
    if (kept != count)
        Engine::Log(Engine::LogLevel::Warn,
                    _what + ": count " + std::to_string(count) + " clamped to " + std::to_string(kept));
    _rest -= kept;
    return kept;
}

void Require(bool known, std::string_view what, std::int64_t value)
{
    if (!known) throw Base::ValueError("saved " + std::string(what) + " " + std::to_string(value) + " is not known");
}

void Require(bool sound, std::string_view reason)
{
    if (!sound) throw Base::ValueError("saved " + std::string(reason));
}

const Base::Table* SubTable(const Base::Table& table, std::string_view key)
{
    const Base::Value* v = Base::Find(table, key);
    return v != nullptr && v->is_object() ? v : nullptr;
}

const Base::List* SubList(const Base::Table& table, std::string_view key)
{
    const Base::Value* v = Base::Find(table, key);
    return v != nullptr && v->is_array() ? v : nullptr;
}

} // namespace Velmora::Data::SavedForm
