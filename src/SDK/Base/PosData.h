#pragma once
// Where the player is, as the position service answers; the country starts as the device's region
// so that entry overrides work before (or without) a reply.
#include <string>
#include <utility>

#include "Engine/Device.h"

namespace Talvek::SDK {

class PosData {
public:
    const std::string& IP() const { return ip; }
    const std::string& City() const { return city; }
    const std::string& Area() const { return area; }
    const std::string& Cnty() const { return cnty; }

    void Set(std::string i, std::string c, std::string a, std::string country)
    {
        ip = std::move(i);
        city = std::move(c);
        area = std::move(a);
        cnty = std::move(country);
    }

private:
    std::string ip;
    std::string city;
    std::string area;
    std::string cnty = Engine::Device::RegionCode();
};

} // namespace Talvek::SDK
