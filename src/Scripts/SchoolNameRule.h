#pragma once
// The checks a typed school name passes before it goes to the word filter, the same for creating
// and renaming: not empty, only characters of the basic plane, not the current name, at most four
// UTF-16 units. The name is checked and kept as typed.
#include <string>
#include <string_view>

struct SchoolNameRule {
    // The refusal's message, nullptr when the name may go to the word filter.
    const char* message = nullptr;
    // The input is cleared with the refusal.
    bool clear = false;

    // name: as typed. current: the school's present name when renaming, nullptr when creating.
    static SchoolNameRule Check(std::string_view name, const std::string* current);
};
