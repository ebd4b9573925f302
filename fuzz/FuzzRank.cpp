// The ranking reply of the maker's server, read as the ranking screen reads it.
#include "FuzzSupport.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/RankControl.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    Fuzz::LoadShippedConfiguration();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        RankControl::ReadReply(Fuzz::Bytes(data, size));
    } catch (const Velmora::Base::ValueError&) {
    }
    return 0;
}
