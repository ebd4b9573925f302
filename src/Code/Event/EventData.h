#pragma once
// A queued event: a name and a table of arguments. The record keeps its own copy of its
// arguments, so a packed or loaded tree never changes when the record is cleared for reuse.
#include <string>

#include "Scripts/Base/TableValue.h"

class EventData {
public:
    std::string name;
    // A table, or null after loading an "args" value that was not one.
    Velmora::Base::Table args = Velmora::Base::Table::object();

    // Clears the arguments (an empty table again); the name stays.
    void Reset() { args = Velmora::Base::Table::object(); }
    // Loads the keys present; anything but a table loads nothing. A null "name" raises ValueError.
    void Init(const Velmora::Base::Value& table);
    Velmora::Base::Table Pack() const;
};
