#pragma once
// The contract of every saved object of the framework: it packs itself into an untyped table and
// restores itself from one.
#include "Scripts/Base/TableValue.h"

class SaveData {
public:
    virtual ~SaveData() = default;
    // Restores from a table that Pack made; each kind defines its keys.
    virtual void Init(const Velmora::Base::Table& table) = 0;
    // A fresh table; the object is not changed.
    virtual Velmora::Base::Table Pack() const = 0;

protected:
    SaveData() = default;
};
