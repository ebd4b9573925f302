/*
 * Joins whichever of resource, row and key are given into one message, and keeps the parts for a
 * catcher to read singly.
 */
#include "Scripts/Conf/ConfError.h"

#include <utility>

namespace Velmora::Conf {

ConfError::ConfError(const std::string& message) : std::runtime_error(message), detail_(message) {}

// The base class is initialised before the members, so Compose reads key before it is moved from.
ConfError::ConfError(std::string key, const std::string& detail)
    : std::runtime_error(Compose({}, -1, key, detail)), key_(std::move(key)), detail_(detail)
{}

ConfError::ConfError(std::string resource, int row, std::string key, const std::string& detail)
    : std::runtime_error(Compose(resource, row, key, detail)), resource_(std::move(resource)), row_(row),
      key_(std::move(key)), detail_(detail)
{}

std::string ConfError::Compose(const std::string& resource, int row, const std::string& key, const std::string& detail)
{
    // Resource T, row 3 and key "level" give: T, row 3, key "level": detail.
    std::string text = resource;
    if (row >= 0) text += (text.empty() ? "" : ", ") + std::string("row ") + std::to_string(row);
    if (!key.empty()) text += (text.empty() ? "" : ", ") + std::string("key \"") + key + "\"";
    return text.empty() ? detail : text + ": " + detail;
}

} // namespace Velmora::Conf
