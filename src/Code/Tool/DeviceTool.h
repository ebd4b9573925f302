#pragma once
// The device's identifying code, fixed for the life of the installation: a code stored by the
// platform layer wins, else the one stored here on first use.
#include <string>

class DeviceTool {
public:
    DeviceTool() = delete;

    static std::string UniqueCode();
};
