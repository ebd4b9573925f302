#pragma once
// A save slot's summary, shown on the save-slot screen: slot number, game date, school name.
// Stored as a JSON object.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class SaveItem {
public:
    SaveItem(std::int32_t ident, std::int32_t year, std::int32_t month, std::int32_t day, std::string name);

    std::int32_t Ident() const { return _ident; }
    std::int32_t Year() const { return _year; }
    std::int32_t Month() const { return _month; }
    std::int32_t Day() const { return _day; }
    const std::string& Name() const { return _name; }

    void SetDate(std::int32_t year, std::int32_t month, std::int32_t day);
    void SetName(std::string name) { _name = std::move(name); }

    // {"ident":..,"year":..,"month":..,"day":..,"name":".."}
    std::string ToString() const;
    // Cuts the name, never inside a character, to the longest start whose text form takes at most
    // bytes (the whole name when it fits).
    void FitName(std::size_t bytes);
    // Nothing when the text is not a JSON object; Velmora::Base::ValueError when a member is
    // missing or not an integer (numeric texts load like numbers). Malformed JSON also raises.
    static std::optional<SaveItem> Parse(std::string_view json);

    friend bool operator==(const SaveItem&, const SaveItem&) = default;

private:
    std::int32_t _ident;
    std::int32_t _year;
    std::int32_t _month;
    std::int32_t _day;
    std::string _name;
};
