// The word filter's outside text, each read by the game's own readers: the word-list document as
// the platform's word service reads it (the name filter cuts its list the same way), the list it
// carries, and the word-check reply as the name filter decides on it.
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "SDK/Chnl/WordDocument.h"
#include "SDK/Chnl/WordSet.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/WordControl.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = Fuzz::Bytes(data, size);
    Talvek::SDK::WordSet set;
    // A document without a list, or a list that is not Base64, is refused with invalid_argument,
    // which both word readers log.
    const auto add = [&set, text](auto read) {
        try {
            for (std::string& word : read(text)) set.Add(std::move(word));
        } catch (const std::invalid_argument&) {
        }
    };
    add(Talvek::SDK::WordDocument::DocumentWords);
    add(Talvek::SDK::WordDocument::Words);
    set.FindIn("育才中学");
    try {
        (void)WordControl::ReadCheckReply(text);
    } catch (const Velmora::Base::ValueError&) {
    }
    return 0;
}
