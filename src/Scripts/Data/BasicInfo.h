#pragma once
// Base of every saved model object: new game, load from a saved table, save.
#include <string>

#include "Scripts/Base/JsonWriter.h"
#include "Scripts/Base/TableValue.h"

namespace Velmora::Data {

class BasicInfo {
public:
    virtual ~BasicInfo() = default;

    // The state of a new game.
    virtual void Init() = 0;
    // Load: reset, then read the keys present. A null table only resets.
    virtual void Init(const Base::Table* table) = 0;
    // Writes the saved keys as one JSON object, straight into the save's text: building a table
    // of a grown school every month costs more than the rest of the frame.
    virtual void Pack(Base::JsonWriter& out) const = 0;
    // The saved keys as a table, as a load reads them.
    Base::Table PackTable() const
    {
        std::string text;
        Base::JsonWriter out(text);
        Pack(out);
        return Base::ParseJson(text);
    }

protected:
    BasicInfo() = default;
    BasicInfo(const BasicInfo&) = default;
    BasicInfo& operator=(const BasicInfo&) = default;
};

} // namespace Velmora::Data
