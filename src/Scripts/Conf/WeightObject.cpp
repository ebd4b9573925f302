/*
 * Reads the "weight" list of a table row and sums it once; an empty list totals 0.
 */
#include "Scripts/Conf/WeightObject.h"

#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

WeightObject::WeightObject(const Base::Table& row) : weights(Cells::IntList(row, "weight"))
{
    for (int w : weights) total_weight = Base::WrapAdd(total_weight, w);
}

} // namespace Velmora::Conf
