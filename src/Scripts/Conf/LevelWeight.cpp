/*
 * Builds the weighted base from a row, then reads the row's level list.
 */
#include "Scripts/Conf/LevelWeight.h"

#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

LevelWeight::LevelWeight(const Base::Table& row) : WeightObject(row), levels(Cells::IntList(row, "level")) {}

} // namespace Velmora::Conf
