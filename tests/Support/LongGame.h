#pragma once
// For the tests and benchmarks of long games: the stored games they are made of
// (tests/Scripts/fixtures/Save), the length a game's text is stored in, and a game at the caps.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SavedForm.h"

namespace LongGame {

inline Velmora::Base::Table Fixture(const char* name)
{
    std::ifstream in(std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/Scripts/fixtures/Save" / name);
    return Velmora::Base::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
}

// The stored length of a game text of n bytes: its AES blocks (padding adds one to a whole number
// of them) in Base64.
inline std::size_t StoredSize(std::size_t n) { return (16 * (n / 16 + 1) + 2) / 3 * 4; }

// The year of a game with past_classes past classes.
inline int Year(int past_classes) { return past_classes + 2; }

// A game at the game's own caps, as thousands of years at the top level leave it: the stored game
// of year 2 (SavedGame.json) years later, its buildings repeated to a full hardware stock, its
// staff filled to the teachers' bound with teachers of the top level, and a past class for every
// year before, each one a class that a top-level school with full classes graduated in play
// (PastClass.json).
inline Velmora::Base::Table Make(int past_classes)
{
    using Velmora::Base::List;
    using Velmora::Base::Table;
    using Velmora::Data::HardwareInfo;
    using Velmora::Data::SavedForm::kMaxCount;
    const int year = Year(past_classes);
    Table game = Fixture("SavedGame.json");
    game["year"] = year;
    Table& school = game["school"];
    school["student"]["curdict"]["1"]["index"] = year;

    Table& hardware = school["hardware"];
    const Table built = hardware["hardware"];
    hardware["hardware"] = List::array();
    for (int ident = 1; ident <= HardwareInfo::kMaxItems; ++ident) {
        Table item = built[static_cast<std::size_t>(ident) % built.size()];
        item["ident"] = ident;
        hardware["hardware"].push_back(item);
    }
    hardware["ident"] = HardwareInfo::kMaxItems;

    constexpr int kSubjects = 13;
    List groups = List::array();
    for (int subject = 1; subject <= kSubjects; ++subject) {
        const int count = kMaxCount / kSubjects + (subject == 1 ? kMaxCount % kSubjects : 0);
        List births = List::array();
        for (int i = 0; i < count; ++i) births.push_back(year - 30 - i % 25);
        groups.push_back(Table{{"births", births}, {"count", count}, {"level", 5}, {"subject", subject}});
    }
    school["teacher"]["teacher"] = groups;

    const Table graduated = Fixture("PastClass.json");
    List past = List::array();
    for (int entered = 1; entered <= past_classes; ++entered) {
        Table grade = graduated;
        grade["index"] = entered;
        past.push_back(grade);
    }
    school["student"]["hisdict"] = past;
    return game;
}

} // namespace LongGame
