/*
 * Resource, parse and row failures all leave here as ConfError; rows already handed to the step
 * before a failure are not undone.
 */
#include "Scripts/Conf/TableLoader.h"

#include "Engine/Resources.h"
#include "Scripts/Conf/ConfError.h"

namespace Velmora::Conf {

void LoadTable(const std::string& resource, const RowStep& step)
{
    const auto text = Engine::Resources::LoadText(resource);
    if (!text) throw ConfError(resource, -1, {}, "resource missing");

    Base::Value rows;
    try {
        rows = Base::ParseJson(*text);
    } catch (const Base::ValueError& e) {
        throw ConfError(resource, -1, {}, e.what());
    }
    if (!rows.is_array()) throw ConfError(resource, -1, {}, "not a JSON array");

    // Counts from zero, so a failure in the second row reports 1; -1 above means no row was
    // reached.
    int index = 0;
    for (const auto& row : rows) {
        if (!row.is_object()) throw ConfError(resource, index, {}, "not a JSON object");
        try {
            step(row);
        } catch (const ConfError& e) {
            // Rebuilt with this table's resource and row index; only the key and detail of the
            // step's error are kept.
            throw ConfError(resource, index, e.key(), e.detail());
        } catch (const Base::ValueError& e) {
            throw ConfError(resource, index, {}, e.what());
        }
        ++index;
    }
}

} // namespace Velmora::Conf
