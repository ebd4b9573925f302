#pragma once
// Screens a school name typed on the creation or the rename screen: the name rule, then the word
// filter, one check at a time, so that a second press while a check is pending does nothing
// (both answers would start or rename the school twice).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Scripts/WordControl.h"

class NameScreening {
public:
    struct Hooks {
        // Shows a refusal on the screen.
        std::function<void(const std::string& message)> notice;
        // Empties the name field.
        std::function<void()> clear;
        // The name passed every check; web tells whether the remote service decided.
        std::function<void(const std::string& name, bool web)> accept;
    };

    // owner names the screen in the log; alive is the screen's token, so that an answer arriving
    // after the screen is gone does nothing. current is the school's present name when renaming.
    NameScreening(std::string owner, Hooks hooks) : _owner(std::move(owner)), _hooks(std::move(hooks)) {}

    void Screen(std::string_view typed, const std::string* current, std::weak_ptr<const void> alive);
    bool Checking() const { return _checking; }

private:
    void Decided(const std::string& name, WordErcode code, bool web);

    std::string _owner;
    Hooks _hooks;
    bool _checking = false;
};
