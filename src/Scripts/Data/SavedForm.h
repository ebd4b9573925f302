#pragma once
// Reading the saved form: a key is read only when present, through the text of its value, so a
// number and a text holding that number load alike. A value that does not parse raises
// Base::ValueError and stops the load.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Base/TableValue.h"

namespace Velmora::Data::SavedForm {

void Load(const Base::Table& table, std::string_view key, std::int32_t& field);
void Load(const Base::Table& table, std::string_view key, std::int64_t& field);
void Load(const Base::Table& table, std::string_view key, float& field);
void Load(const Base::Table& table, std::string_view key, bool& field);
void Load(const Base::Table& table, std::string_view key, std::string& field);

// A save is outside input, and one the game wrote never holds a count or a list beyond these
// bounds: the students a class can come to hold and the teachers of the staff are each within
// kMaxCount, so that the loops over students and teachers (exams, placements, retirements) stay
// bounded, and the list entries of one save (each list element or table member the readers take)
// together are within kMaxSaveEntries, so that its load does. A school played for thirty years
// holds about 3,800 entries (some 120 a year); play keeps every place within its bound, so what
// the game writes it loads again.
inline constexpr std::int32_t kMaxCount = 100000;
inline constexpr std::int32_t kMaxSaveEntries = 250000;

// While one is alive on this thread, the save being read draws every list entry from it: a save
// that asks for more is refused (Base::ValueError). The load of a game opens it; one opened while
// another is alive joins that one.
class SaveBudget {
public:
    explicit SaveBudget(std::int32_t limit = kMaxSaveEntries);
    ~SaveBudget();
    SaveBudget(const SaveBudget&) = delete;
    SaveBudget& operator=(const SaveBudget&) = delete;

private:
    friend void TakeEntries(std::size_t count, std::string_view what);
    bool _joined;
    std::int32_t _rest;
};

// While one is alive on this thread no budget is open: a form the game packed itself from a save
// already read under the budget is read back without drawing its entries a second time.
class BudgetPause {
public:
    BudgetPause();
    ~BudgetPause();
    BudgetPause(const BudgetPause&) = delete;
    BudgetPause& operator=(const BudgetPause&) = delete;

private:
    SaveBudget* _paused;
};

// count entries of a saved list (or members of a saved table) named what, drawn from the save's
// budget; when they do not fit, the save is refused. Nothing is drawn while no budget is open.
void TakeEntries(std::size_t count, std::string_view what);

// Head counts read from a save for one place: each above 0 must lie within what is left of limit
// (else the save is refused naming the place) and is drawn from it; one below 0 is taken as saved
// and draws nothing, as it gives no student or teacher to loop over. A head count costs its load
// nothing, so it draws nothing from the save's entries.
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

// A saved table or list decoded into a container, its entries drawn from the save's budget first.
template <typename From, typename Container>
void Decode(const From* from, Container& into, std::string_view what)
{
    if (from != nullptr) TakeEntries(from->size(), what);
    Base::HashCodeTool::Decode(from, into);
}

} // namespace Velmora::Data::SavedForm
