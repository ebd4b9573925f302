// The word filter's outside text: the downloaded word-list document, the list it carries and
// the word-check reply, each read as the game reads it.
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "SDK/Chnl/WordDocument.h"
#include "SDK/Chnl/WordSet.h"
#include "Scripts/Base/TableValue.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = Fuzz::Bytes(data, size);
    Talvek::SDK::WordSet set;
    // A list that is not Base64 is refused with invalid_argument; the word control logs it.
    auto add = [&set](std::string_view base64) {
        try {
            for (std::string& word : Talvek::SDK::WordDocument::Words(base64)) set.Add(std::move(word));
        } catch (const std::invalid_argument&) {
        }
    };
    if (const auto payload = Talvek::SDK::WordDocument::Payload(text)) add(*payload);
    add(text);
    set.FindIn("育才中学");
    try {
        const Velmora::Base::Value reply = Velmora::Base::ParseJson(text);
        (void)(reply.is_object() && !reply.empty());
    } catch (const std::exception&) {
    }
    return 0;
}
