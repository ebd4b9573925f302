#pragma once
// A cloud save service: upload and download of a save text; invoking it only confirms.
#include "SDK/Base/NetHandler.h"

#include <functional>
#include <string>

namespace Talvek::SDK {

class CasHandler : public NetHandler {
public:
    using DataCallback = std::function<void(bool, std::string)>;

    void Call() override { Back(); }
    virtual void UploadData(const std::string& data, DataCallback callback) = 0;
    virtual void DwloadData(const std::string& data, DataCallback callback) = 0;
};

} // namespace Talvek::SDK
