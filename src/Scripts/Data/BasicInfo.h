#pragma once
// Base of every saved model object: new game, load from a saved table, save.
#include "Scripts/Base/TableValue.h"

namespace Velmora::Data {

class BasicInfo {
public:
    virtual ~BasicInfo() = default;

    // The state of a new game.
    virtual void Init() = 0;
    // Load: reset, then read the keys present. A null table only resets.
    virtual void Init(const Base::Table* table) = 0;
    // A new table with the saved keys.
    virtual Base::Table Pack() const = 0;

protected:
    BasicInfo() = default;
    BasicInfo(const BasicInfo&) = default;
    BasicInfo& operator=(const BasicInfo&) = default;
};

} // namespace Velmora::Data
