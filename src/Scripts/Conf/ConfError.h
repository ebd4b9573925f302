#pragma once
// The one error of the configuration tables: a table that does not load, or a lookup of a key that
// a container lacks. Both are faults of the shipped data, so they carry enough to find the cell.
#include <stdexcept>
#include <string>

namespace Velmora::Conf {

class ConfError : public std::runtime_error {
public:
    // A lookup or check failure: the message says it all.
    explicit ConfError(const std::string& message);
    // A cell that cannot be read; the loader adds the resource and the row later.
    ConfError(std::string key, const std::string& detail);
    // A load failure. row < 0 and an empty key mean "not at a row" and "not at a key".
    ConfError(std::string resource, int row, std::string key, const std::string& detail);

    const std::string& resource() const { return resource_; }
    int row() const { return row_; }
    const std::string& key() const { return key_; }
    const std::string& detail() const { return detail_; }

private:
    static std::string Compose(const std::string& resource, int row, const std::string& key, const std::string& detail);

    std::string resource_;
    int row_ = -1;
    std::string key_;
    std::string detail_;
};

} // namespace Velmora::Conf
