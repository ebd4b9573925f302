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

// A save is outside input, and one the game wrote never holds a head count beyond kMaxCount: the
// students a class can come to hold and the teachers of the staff are each within it, so that the
// loops over students and teachers (exams, placements, retirements) stay bounded. The lists a
// reader walks need no bound of their own: every entry was parsed from the save's text first, so
// what they cost is bounded by the text's (DataManager::MaxStoredData). Past and current classes,
// which cost their load far more than their text, are the lists with a bound of their own
// (StudentInfo::kMaxPastClasses, StudentInfo::kMaxCurClasses).
inline constexpr std::int32_t kMaxCount = 100000;

// Head counts read from a save for one place: each above 0 must lie within what is left of limit
// (else the save is refused naming the place) and is drawn from it; one below 0 is taken as saved
// and draws nothing, as it gives no student or teacher to loop over.
class SavedCounts {
public:
    explicit SavedCounts(std::string_view what, std::int32_t limit = kMaxCount) : _what(what), _rest(limit) {}
    std::int32_t Take(std::int32_t count);

private:
    std::string _what;
    std::int32_t _rest;
};

// What a place holding held may still take before limit: never below 0, also for a place a save
// filled beyond it.
std::int32_t RoomLeft(std::int64_t held, std::int32_t limit = kMaxCount);

// Hands out head counts in play from one bounded budget; what is clamped is logged with its place.
class CountBudget {
public:
    explicit CountBudget(std::string_view what, std::int32_t limit = kMaxCount) : _what(what), _rest(limit) {}
    // count within [0, what is left of this budget].
    std::int32_t Take(std::int32_t count);

private:
    std::string _what;
    std::int32_t _rest;
};

// A saved value that the game could not take without failing (a table row it must find, a bound
// its loops need): when it is not known (not within the bound) the save is refused and the load
// fails naming it (Base::ValueError). Any other value is taken as saved.
void Require(bool known, std::string_view what, std::int64_t value);
// The same for a value that is no number: the reason says what is wrong with it.
void Require(bool sound, std::string_view reason);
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
