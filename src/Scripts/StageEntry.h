#pragma once
// Entering the running game from the title flow: the stage panel shown alone, then a new school
// started or a saved one restored. Both answer false (logged) when the shell or the stage is
// missing; Load also when the saved game cannot be restored, leaving the start panel shown.
#include <string>

#include "Scripts/Base/TableValue.h"

class SaveItem;

namespace StageEntry {

bool Join(const std::string& name, bool check);
bool Load(const SaveItem& item, const Velmora::Base::Table& table);

} // namespace StageEntry
