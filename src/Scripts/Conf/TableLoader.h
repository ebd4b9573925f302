#pragma once
// Reads one configuration table: the resource "Config/<table>" must hold a JSON array of JSON
// objects; each object is handed to the row step in file order. Any failure raises ConfError
// naming the resource and, where there is one, the row index and the key.
#include <functional>
#include <string>

#include "Scripts/Base/TableValue.h"

namespace Velmora::Conf {

using RowStep = std::function<void(const Base::Table& row)>;

void LoadTable(const std::string& resource, const RowStep& step);

} // namespace Velmora::Conf
