#pragma once
// Reading the saved form: a key is read only when present, through the text of its value, so a
// number and a text holding that number load alike. A value that does not parse raises
// Base::ValueError and stops the load.
#include <cstdint>
#include <string>
#include <string_view>

#include "Scripts/Base/TableValue.h"

namespace Velmora::Data::SavedForm {

void Load(const Base::Table& table, std::string_view key, std::int32_t& field);
void Load(const Base::Table& table, std::string_view key, std::int64_t& field);
void Load(const Base::Table& table, std::string_view key, float& field);
void Load(const Base::Table& table, std::string_view key, bool& field);
void Load(const Base::Table& table, std::string_view key, std::string& field);

// A save is outside input: a head count read from it is kept within [0, kMaxCount] for its
// place (a class, a teacher group) so that the loops over students and teachers (exams,
// placements, retirements) stay bounded, and all places of one save share kMaxSaveCount.
inline constexpr std::int32_t kMaxCount = 100000;
inline constexpr std::int32_t kMaxSaveCount = 1000000;

// While one is alive on this thread, every CountBudget also draws from it: one bounded budget
// for the whole save being read. The school's load opens it.
class SaveBudget {
public:
    explicit SaveBudget(std::int32_t limit = kMaxSaveCount);
    ~SaveBudget();
    SaveBudget(const SaveBudget&) = delete;
    SaveBudget& operator=(const SaveBudget&) = delete;

private:
    friend class CountBudget;
    SaveBudget* _outer;
    std::int32_t _rest;
};

// Hands out head counts from one bounded budget; what is clamped is logged with its place.
class CountBudget {
public:
    explicit CountBudget(std::string_view what, std::int32_t limit = kMaxCount) : _what(what), _rest(limit) {}
    // count within [0, what is left of this budget and of the save's].
    std::int32_t Take(std::int32_t count);

private:
    std::string _what;
    std::int32_t _rest;
};

// A saved value that names a table row, a state or a kind the game must know: when it is not
// known the save is broken and the load fails naming it (Base::ValueError).
void Require(bool known, std::string_view what, std::int64_t value);
template <typename Rows>
void RequireRow(const Rows& rows, std::int32_t key, std::string_view what)
{
    Require(rows.find(key) != nullptr, what, key);
}

// The nested table under key when it is an object, else nullptr (counts as absent).
const Base::Table* SubTable(const Base::Table& table, std::string_view key);
// The nested list under key when it is an array, else nullptr.
const Base::List* SubList(const Base::Table& table, std::string_view key);

} // namespace Velmora::Data::SavedForm
