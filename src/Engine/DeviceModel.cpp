// The device's model name (declared in Device.h).
#include <fstream>
#include <string>

#include "Engine/Device.h"

namespace Engine::Device {
namespace {

std::function<std::string()>& Source()
{
    static std::function<std::string()> source;
    return source;
}

// The firmware's product name, the closest a desktop has to a phone's model name.
std::string SystemModel()
{
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    std::getline(in, name);
    return name;
}

} // namespace

std::string Model() { return Source() ? Source()() : SystemModel(); }

void SetModelSource(std::function<std::string()> source) { Source() = std::move(source); }

} // namespace Engine::Device
